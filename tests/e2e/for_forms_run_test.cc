// for loops with every loop variable that can be read and written each round
// and every limit form, up and down, on every profile: four rounds, the
// variable one past the limit afterwards, and SP where it was.
#include <string>

#include "harness.h"
#include "operand_forms.h"
#include "profile_test_util.h"

namespace e2e {
namespace {

using forms::Form;
using forms::Target;

class ForForms : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(ForForms);

// A loop variable takes nothing off the stack: it is needed every round.
bool can_be_loop_variable(const Target& t) { return std::string(t.text).find('(') == std::string::npos; }

TEST_P(ForForms, EveryLoopVariableWithEveryLimitRunsFourRounds) {
  forms::Batches batches(20, "word cnt\n");
  for (const Target& v : forms::kTargets) {
    if (!can_be_loop_variable(v)) continue;
    for (const Form& limit : v.word ? forms::all_forms() : forms::kByteForms) {
      if (std::string(limit.text) == v.text) continue;  // would change its own limit
      for (bool up : {true, false}) {
        const uint16_t start = up ? limit.value - 3 : limit.value + 3;
        const uint16_t after = up ? limit.value + 1 : limit.value - 1;
        const std::string lines = std::string("cnt = 0\nfor ") + v.text + " = " +
                                  std::to_string(start) + (up ? " to " : " downto ") +
                                  limit.text + "\ncnt = (cnt + 1)\nnext\n";
        batches.next().row(std::string(v.text) + (up ? " up to " : " down to ") + limit.text +
                               "  [" + v.what + " | " + limit.what + "]",
                           lines,
                           {{forms::word_at("var_cnt"), 4},
                            {forms::read_back(v), forms::as_stored(v, after)}},
                           forms::restore(v));
      }
    }
  }
  batches.run_and_check(GetParam());
}

}  // namespace
}  // namespace e2e
