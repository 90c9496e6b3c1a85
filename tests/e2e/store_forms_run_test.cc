// Assignment with every store target crossed with every source form, as a
// whole line and inside parentheses, on every profile: the target gets the
// source's value (its low byte for a byte target), nothing else moves, a
// parenthesised assignment passes the value on, and SP ends where it was.
#include <string>

#include "harness.h"
#include "operand_forms.h"
#include "profile_test_util.h"

namespace e2e {
namespace {

using forms::Form;
using forms::Target;
using forms::kTargets;
using forms::read_back;
using forms::as_stored;
using forms::restore;

struct Case {
  Profile profile;
  bool parenthesised;
};

class StoreForms : public ::testing::TestWithParam<Case> {};

std::vector<Case> all_cases() {
  std::vector<Case> cases;
  for (Profile p : kAllProfiles) {
    cases.push_back({p, false});
    cases.push_back({p, true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AllProfiles, StoreForms, ::testing::ValuesIn(all_cases()),
                         [](const auto& info) {
                           return profile_name(info.param.profile) +
                                  (info.param.parenthesised ? "_InParentheses" : "_WholeLine");
                         });

TEST_P(StoreForms, EveryTargetTakesEverySourceForm) {
  const bool inner = GetParam().parenthesised;
  forms::Batches batches;
  for (const Target& t : kTargets)
    for (const Form& s : forms::all_forms()) {
      const std::string assignment = std::string(t.text) + " = " + s.text;
      const std::string line = inner ? "r = (" + assignment + ")" : assignment;
      std::vector<forms::Program::Check> checks = {{read_back(t), as_stored(t, s.value)}};
      // The value passed on is the source's, as loaded.
      if (inner) checks.push_back({forms::word_at("var_r"), s.value});
      batches.next().row(line + "  [" + t.what + " | " + s.what + "]", line, checks, restore(t));
    }
  batches.run_and_check(GetParam().profile);
}

}  // namespace
}  // namespace e2e
