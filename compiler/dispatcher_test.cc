#include "dispatcher.h"

#include <gtest/gtest.h>

#include <string>

#include "statement_table.h"
#include "test_util.h"

namespace kiv {
namespace {

using testing::kAllTargets;
using testing::Lines;
using testing::translate;

const char* const kUnknown = "line 1, Error#7 - Unrecongnized command.\n";

// The statement of a word with operands enough for every translator.
std::string statement_of(const StatementRow& a) {
  return a.kind == WordKind::Operator ? "x " + std::string(a.word) + " y"
                                      : std::string(a.word) + " 1 2 3";
}

// Every word of the table has a row (the compiler checks the other way
// round), and a target that does not offer it reports it as unknown.
TEST(Dispatcher, AWordIsUnknownExactlyWhereItIsNotOffered) {
  for (const StatementRow& a : statement_rows())
    for (Target t : kAllTargets) {
      SCOPED_TRACE(statement_of(a) + " on " + std::string(profile_for(t).program));
      auto r = translate(t, statement_of(a));
      const bool unknown = r.console.find("Error#7") != std::string::npos;
      EXPECT_EQ(unknown, !offered(a.word, t));
      if (unknown) {
        EXPECT_EQ(r.console, kUnknown);
        EXPECT_TRUE(r.code.empty());
        EXPECT_TRUE(r.data.empty());
      }
    }
}

// The inline statements' lines are run on every target by the e2e tests
// (inline_statements_run_test.cc).
TEST(Dispatcher, GotoAndGosubWriteTheirTargetsJumpAndCall) {
  const struct {
    Target target;
    const char* statement;
    Lines code;
  } cases[] = {
      {Target::TI85, "goto loop", {"  JUMP_(loop)"}},
      {Target::TI83, "goto loop", {"  JP loop"}},
      // The label is pasted as written, blanks included.
      {Target::TI82_ASH, "gosub  sub1", {"  CALL_( sub1)"}},
      {Target::TI86, "gosub  sub1", {"  CALL  sub1"}},
  };
  for (const auto& c : cases) {
    auto r = translate(c.target, c.statement);
    EXPECT_EQ(r.code, c.code) << c.statement;
    EXPECT_EQ(r.console, "");
  }
}

TEST(Dispatcher, KeywordsMatchInAnyLetterCaseAndInsideParentheses) {
  for (Target t : kAllTargets) {
    EXPECT_EQ(translate(t, "reVERSE").code, translate(t, "reverse").code);
    // (cls) clears the screen at that point and leaves "byte" for lda.
    EXPECT_EQ(translate(t, "lda (CLS)").code,
              testing::cat({translate(t, "cls").code, translate(t, "lda byte").code}));
  }
}

TEST(Dispatcher, OperatorNeedsExactlyOneBlankAndUnknownWordsReport) {
  // Two blanks make the second word empty; x is no keyword.
  EXPECT_EQ(translate(Target::TI85, "x  mod y").console, kUnknown);
  EXPECT_EQ(translate(Target::TI85, "frobnicate").console, kUnknown);
  // An operator as second word wins over a keyword first word.
  EXPECT_NE(translate(Target::TI85, "goto = 3").code, Lines{"  JUMP_(= 3)"});
}

TEST(Dispatcher, DispModesAreComparedAsWrittenAndNeedTheWholeLine) {
  const auto r = translate(Target::TI85, "disp TEXT 0 0 s\ndisp nothing 1");
  EXPECT_TRUE(r.code.empty());
  EXPECT_EQ(r.console, "");
  EXPECT_EQ(translate(Target::TI85, "lda (disp hex 1)").console,
            "line 1, Error#5 - Instruction must be top statement.\n");
}

TEST(Dispatcher, StringIsDeclaredAsAByteArray) {
  for (Target t : kAllTargets)
    EXPECT_EQ(translate(t, "string s 5\nbyte b\nb = s[2]").code,
              translate(t, "barray s 5\nbyte b\nb = s[2]").code);
}

TEST(Dispatcher, VarLocSetsAreaAndRestartsOffset) {
  testing::Session s(Target::TI85);
  s.st.offset = 17;
  dispatch(s.st, "var_loc AREA2", true);
  EXPECT_EQ(s.st.area, "AREA2");
  EXPECT_EQ(s.st.offset, 0);
  EXPECT_TRUE(s.written().empty());
}

}  // namespace
}  // namespace kiv
