// inc and dec (the shells only) on every store target: the target moves by
// one, nothing else does, and SP ends where it was.
#include <string>

#include "harness.h"
#include "operand_forms.h"

namespace e2e {
namespace {

class IncDecForms : public ::testing::TestWithParam<Profile> {};
INSTANTIATE_TEST_SUITE_P(Shells, IncDecForms,
                         ::testing::Values(Profile::TI85, Profile::TI82Oshell, Profile::TI82Ash),
                         [](const auto& info) { return profile_name(info.param); });

TEST_P(IncDecForms, EveryTargetMovesByOne) {
  forms::Batches batches;
  for (const forms::Target& t : forms::kTargets)
    for (const bool up : {true, false}) {
      const std::string line = std::string(up ? "inc " : "dec ") + t.text;
      const uint16_t after = up ? t.value + 1 : t.value - 1;
      batches.next().row(line + "  [" + t.what + "]", line,
                         {{forms::read_back(t), forms::as_stored(t, after)}}, forms::restore(t));
    }
  batches.run_and_check(GetParam());
}

}  // namespace
}  // namespace e2e
