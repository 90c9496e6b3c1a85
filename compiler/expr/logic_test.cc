/*
 * Checks the code written for `and`, `or` and `not`, and the refusal of word operands. Single
 * expressions go through part(), whole source lines through code(); the tests then compare the
 * written lines, the result kind or the console. The number in a not label depends on the nots
 * translated before it in the same Session.
 */
#include <gtest/gtest.h>

#include "test_util.h"

namespace kiv {
namespace {

using testing::Lines;
using testing::Session;

constexpr std::string_view kDeclarations = "byte a\nbyte b\nbyte x\nword w";

TEST(Logic, AndOrAreBitwiseOnBytes) {
  Session s;
  s.code(kDeclarations);
  EXPECT_EQ(s.part("a and b"), (Lines{"  LD A,(var_a)", "  LD D,A", "  LD A,(var_b)", "  AND D",
                                      "  LD L,A", "  PUSH HL"}));
  EXPECT_EQ(s.kind, Pushed::Byte);
  EXPECT_EQ(s.part("a OR 3"), (Lines{"  LD A,(var_a)", "  LD D,A", "  LD A,3", "  OR D",
                                     "  LD L,A", "  PUSH HL"}));
  EXPECT_EQ(s.console(), "");
}

// The right comparison is written first; "and" pops the left result first.
TEST(Logic, CombinesTwoComparisons) {
  Session s;
  s.code(kDeclarations);
  // The push of b == 2 stays because a == 1 is computed after it; the left answer is still in L
  // when it is needed, so its own push and pop are gone.
  const Lines expected = {
      "  LD A,(var_b)", "  LD D,A", "  LD A,2", "  CALL_(sys_test_equalb)", "  PUSH HL",
      "  LD A,(var_a)", "  LD D,A", "  LD A,1", "  CALL_(sys_test_equalb)",
      "  ld A,L", "  LD D,A", "  POP HL", "  ld A,L", "  AND D", "  LD L,A", "  ld A,L", "  LD (var_x),A"};
  EXPECT_EQ(s.code("x = ((a == 1) and (b == 2))", true), expected);
}

TEST(Logic, NotLabelsAreNumberedInTurn) {
  Session s;
  s.code(kDeclarations);
  EXPECT_EQ(s.part("not x"),
            (Lines{"  LD A,(var_x)", "  CP 0", "  JR Z,not_0", "  LD A,0", "  JR not_done_0",
                   "not_0:", "  LD A,1", "not_done_0:", "  LD L,A", "  PUSH HL"}));
  EXPECT_EQ(s.kind, Pushed::Byte);
  // Popping the stacked byte takes two lines, so the jump is at index 3 here, against 2 for `not
  // x`.
  EXPECT_EQ(s.part("not byte")[3], "  JR Z,not_1");
  EXPECT_EQ(s.console(), "");
}

// A word is no truth value: nothing is written and the not counter stays.
TEST(Logic, WordOperandsAreRefused) {
  for (const char* part : {"not w", "not word", "a and w", "word or b", "a or 1000"}) {
    SCOPED_TRACE(part);
    Session s;
    s.code(kDeclarations);
    EXPECT_EQ(s.part(part), Lines{});
    EXPECT_EQ(s.kind, Pushed::Byte);
    EXPECT_EQ(s.console(), "line 4, Error#6 - Invalid condition type.\n");
    EXPECT_EQ(s.part("not a")[2], "  JR Z,not_0");
  }
}

TEST(Logic, AtTopOfLineIsReportedAndStillWritten) {
  for (const char* line : {"a and b", "not a"}) {
    SCOPED_TRACE(line);
    Session s;
    s.code(kDeclarations);
    const Lines code = s.code(line);
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(code.back(), "  PUSH HL");
    EXPECT_EQ(s.console(), "line 5, Error#2 - Add error.\n");
  }
}

}  // namespace
}  // namespace kiv
