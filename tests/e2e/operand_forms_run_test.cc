// Every operator with every operand form in each position, on every profile:
// each row must compute the value the language defines and leave SP where it
// was.
#include <string>

#include "harness.h"
#include "operand_forms.h"
#include "profile_test_util.h"

namespace e2e {
namespace {

using forms::Form;

// The model receives both operands widened to 16 bits, and `word` tells it whether the result is
// cut to 16 bits or to 8. The comparisons and the bitwise pair ignore the flag, as their results
// need no cutting.
struct Operator {
  const char* op;
  bool bytes_only;  // and/or take truth values, bytes only
  uint16_t (*model)(uint16_t a, uint16_t b, bool word);
};

// A byte operation keeps the low eight bits only: 37 * 36 = 1332 comes out as 52.
uint16_t wrap(uint32_t v, bool word) { return static_cast<uint16_t>(word ? v & 0xFFFF : v & 0xFF); }

// Subtraction adds 0x10000 so that a borrow wraps: 9 - 12 gives $FFFD as a word and 253 as a byte.
// The division models need a nonzero second operand, which every form and register value here
// satisfies. `and` and `or` work bit by bit, so 12 and 33 gives 0.
const Operator kOperators[] = {
    {"+", false, [](uint16_t a, uint16_t b, bool w) { return wrap(a + b, w); }},
    {"-", false, [](uint16_t a, uint16_t b, bool w) { return wrap(a - b + 0x10000u, w); }},
    {"*", false, [](uint16_t a, uint16_t b, bool w) { return wrap(uint32_t(a) * b, w); }},
    {"/", false, [](uint16_t a, uint16_t b, bool w) { return wrap(a / b, w); }},
    {"mod", false, [](uint16_t a, uint16_t b, bool w) { return wrap(a % b, w); }},
    {"==", false, [](uint16_t a, uint16_t b, bool) { return uint16_t(a == b); }},
    {">", false, [](uint16_t a, uint16_t b, bool) { return uint16_t(a > b); }},
    {"<", false, [](uint16_t a, uint16_t b, bool) { return uint16_t(a < b); }},
    {"!=", false, [](uint16_t a, uint16_t b, bool) { return uint16_t(a != b); }},
    {"<=", false, [](uint16_t a, uint16_t b, bool) { return uint16_t(a <= b); }},
    {">=", false, [](uint16_t a, uint16_t b, bool) { return uint16_t(a >= b); }},
    {"and", true, [](uint16_t a, uint16_t b, bool) { return uint16_t(a & b); }},
    {"or", true, [](uint16_t a, uint16_t b, bool) { return uint16_t(a | b); }},
};

struct Case {
  Profile profile;
  const Operator* op;
};

class OperatorForms : public ::testing::TestWithParam<Case> {};

std::vector<Case> all_cases() {
  std::vector<Case> cases;
  // The operator is taken by reference because its address is stored: it must point into
  // kOperators, which outlives the tests, and not at a loop copy.
  for (Profile p : kAllProfiles)
    for (const Operator& o : kOperators) cases.push_back({p, &o});
  return cases;
}

// Test names may hold only letters, digits and underscores, so the symbols are spelled out.
std::string name_of(const Operator& o) {
  const std::string op = o.op;
  if (op == "+") return "Add";
  if (op == "-") return "Subtract";
  if (op == "*") return "Multiply";
  if (op == "/") return "Divide";
  if (op == "mod") return "Modulo";
  if (op == "==") return "Equal";
  if (op == ">") return "Greater";
  if (op == "<") return "Less";
  if (op == "!=") return "NotEqual";
  if (op == "<=") return "LessOrEqual";
  if (op == ">=") return "GreaterOrEqual";
  // Whatever is not matched above becomes "Or", so a new operator needs its own line or its test
  // name collides.
  return op == "and" ? "And" : "Or";
}

INSTANTIATE_TEST_SUITE_P(AllProfiles, OperatorForms, ::testing::ValuesIn(all_cases()),
                         [](const auto& info) {
                           return profile_name(info.param.profile) + "_" + name_of(*info.param.op);
                         });

// The result goes to a word variable: a byte result arrives zero-extended.
TEST_P(OperatorForms, EveryPairOfFormsComputesTheModelValue) {
  const Operator& o = *GetParam().op;
  const std::vector<Form> operands = o.bytes_only ? forms::kByteForms : forms::all_forms();
  forms::Batches batches;
  for (const Form& a : operands)
    for (const Form& b : operands) {
      // Only the first position is restricted; labels still appear as `b`.
      if (forms::has_capitals(a)) continue;
      // One word operand makes the whole operation 16 bits wide: bv - 1000 gives 64548, while bv -
      // '!' stays a byte, 235.
      const bool word = a.word || b.word;
      const std::string statement = std::string("r = (") + a.text + " " + o.op + " " + b.text + ")";
      batches.next().row(statement + "  [" + a.what + " | " + b.what + "]", statement, "var_r",
                         o.model(a.value, b.value, word));
    }
  batches.run_and_check(GetParam().profile);
}

// A register as the second operand is read where its load stands; B and C
// hold what the line before put there whatever the first operand is.
TEST_P(OperatorForms, RegistersAsSecondOperand) {
  const Operator& o = *GetParam().op;
  const Form firsts[] = {{"bv", 12, false, "variable"},
                         {"9", 9, false, "constant"},
                         {"ba[bi]", 17, false, "element"},
                         {"wv", 1234, true, "word variable"}};
  // These values must match the two LD lines put before each statement below.
  const Form registers[] = {{"B", 7, false, "register B"}, {"C", 5, false, "register C"}};
  forms::Batches batches;
  for (const Form& a : firsts)
    for (const Form& b : registers) {
      if (o.bytes_only && a.word) continue;
      const std::string statement = std::string("r = (") + a.text + " " + o.op + " " + b.text + ")";
      // Each row reloads B and C, since earlier rows may have changed them. The registers are
      // bytes, so the first operand alone decides the width: wv * B is 8638.
      batches.next().row(statement, "  LD B,7\n  LD C,5\n" + statement, "var_r",
                         o.model(a.value, b.value, a.word));
    }
  batches.run_and_check(GetParam().profile);
}

}  // namespace
}  // namespace e2e
