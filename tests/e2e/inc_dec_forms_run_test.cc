// inc and dec on every store target, on every profile: the target moves by
// one, nothing else does, and SP ends where it was.
#include <string>

#include "harness.h"
#include "operand_forms.h"
#include "profile_test_util.h"

namespace e2e {
namespace {

class IncDecForms : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(IncDecForms);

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
