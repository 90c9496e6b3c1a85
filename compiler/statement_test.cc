#include "statement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state.h"
#include "test_util.h"

namespace kiv {
namespace {

// Which words a statement's record classifies, at which positions: the
// translators and the operand checks both read them there, so a word taken
// from the wrong place would load or check the wrong operand.
TEST(StatementOperands, ClassifiedByTheRowsShape) {
  const struct {
    const char* text;
    CaseMode mode;
    std::vector<const char*> operands;  // by position; "" for none
  } cases[] = {
      {"x + w", CaseMode::Normal, {"x", "w"}},
      {"X and   junk  w", CaseMode::Normal, {"x", "w"}},  // first word lowered, last word
      {"MAX_X + 1", CaseMode::Normal, {"MAX_X", "1"}},   // a header name keeps its capitals
      {"x = w junk", CaseMode::Normal, {"x", "w"}},
      {"X = w", CaseMode::Inverted, {"x", "w"}},  // the destination as meant
      {"X = w", CaseMode::Normal, {"X", "w"}},
      {"lda a[b[2]] junk", CaseMode::Normal, {"a[b[2]]"}},
      {"sub s t 1 n", CaseMode::Normal, {"s", "t", "1", "n"}},
      {"for x = 1 to w", CaseMode::Normal, {"x", "", "1", "", "w"}},
      {"transkey 1 k", CaseMode::Normal, {"", "k"}},
      {"disp text 1 2 s", CaseMode::Normal, {"1", "2", "s"}},
      {"disp hex w", CaseMode::Normal, {"w"}},
      {"disp nomode w", CaseMode::Normal, {""}},
      {"goto label", CaseMode::Normal, {""}},  // pasted: no operand
      {"byte x", CaseMode::Normal, {""}},
  };
  testing::Session session;
  session.declare("byte x\nword w\nstring s 5\nstring t 5\nbarray a 3\nbyte b\nbyte k\nbyte n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    session.st.case_mode = c.mode;
    Statement s(c.text, true, Target::TI85);
    s.classify_operands(session.st);
    for (std::size_t i = 0; i < c.operands.size(); ++i) EXPECT_EQ(s.operand(i).text, c.operands[i]) << i;
  }
}

// The record is what both readers get: a word array's element is a word
// to the translator and to the byte checks alike.
TEST(StatementOperands, KindsComeWithTheRecord) {
  testing::Session session;
  session.declare("warray wa 4\nbyte x");
  Statement s("x = wa[1]", true, Target::TI85);
  s.classify_operands(session.st);
  EXPECT_TRUE(s.operand(0).is_byte());
  EXPECT_TRUE(s.operand(1).is_word());
  EXPECT_EQ(s.operand(1).form, OperandForm::ArrayElement);
  EXPECT_EQ(s.operand(1).element.name, "wa");
}

}  // namespace
}  // namespace kiv
