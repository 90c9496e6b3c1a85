/*
 * Checks the text of compiled comparisons: operand loads, the call of the shared routine and the
 * push of the truth value. The code is compared, not run. Other tests follow what a comparison
 * changes in the state: the routines in the data section, the number for the not labels and the
 * error for a statement that is a whole line.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "test_util.h"

namespace kiv {
namespace {

using testing::Lines;
using testing::Session;

constexpr std::string_view kDeclarations = "byte a\nbyte b\nbyte x\nword w\nword v";

// No kind is listed, since a comparison pushes a Byte even when it compares words.
struct CompareCase {
  const char* part;
  Lines lines;
};

// The routines subtract the first operand from the second: for a > 3 with a = 5, D holds 5 and A
// holds 3, so CP D borrows and the carry leads to L = 1.
TEST(Comparison, ByteAndWordTemplates) {
  const CompareCase cases[] = {
      {"a == b", {"  LD A,(var_a)", "  LD D,A", "  LD A,(var_b)", "  CALL_(sys_test_equalb)",
                  "  PUSH HL"}},
      {"a > 3", {"  LD A,(var_a)", "  LD D,A", "  LD A,3", "  CALL_(sys_test_greatb)",
                 "  PUSH HL"}},
      {"byte < b", {"  POP HL", "  ld A,L", "  LD D,A", "  LD A,(var_b)",
                    "  CALL_(sys_test_lessb)", "  PUSH HL"}},
      {"w == 1000", {"  LD HL,(var_w)", "  LD D,H", "  LD E,L", "  LD HL,1000",
                     "  CALL_(sys_test_equalw)", "  PUSH HL"}},
      // A byte against a word is zero-extended and compared as a word.
      {"b > w", {"  LD A,(var_b)", "  LD H,0", "  LD L,A", "  LD D,H", "  LD E,L",
                 "  LD HL,(var_w)", "  CALL_(sys_test_greatw)", "  PUSH HL"}},
      {"word < byte", {"  POP HL", "  LD D,H", "  LD E,L", "  POP HL", "  ld A,L", "  LD H,0",
                       "  LD L,A", "  CALL_(sys_test_lessw)", "  PUSH HL"}},
  };
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(c.part);
    Session s;
    s.code(kDeclarations);
    EXPECT_EQ(s.part(c.part), c.lines);
    EXPECT_EQ(s.kind, Pushed::Byte);
    EXPECT_EQ(s.console(), "");
  }
}

struct RoutineCase {
  const char* part;
  const char* label;
};

// Each routine lands once, whole, the first time its comparison is written.
TEST(Comparison, EachRoutineIsAppendedOnce) {
  const RoutineCase cases[] = {
      {"a == b", "sys_test_equalb:"}, {"w == v", "sys_test_equalw:"},
      {"a > b", "sys_test_greatb:"},  {"w > v", "sys_test_greatw:"},
      {"a < b", "sys_test_lessb:"},   {"w < v", "sys_test_lessw:"},
  };
  for (const RoutineCase& c : cases) {
    SCOPED_TRACE(c.part);
    Session s;
    s.code(kDeclarations);
    s.part(c.part);
    // A copy, not a reference: the data after the second part() is compared with what stood here
    // before it.
    const Lines first = s.data();
    s.part(c.part);
    EXPECT_EQ(s.data(), first);
    // front() on an empty list is undefined, so the test has to stop here.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), c.label);
  }
}

TEST(Comparison, InnerLabelsAsTheAssemblerTakesThem) {
  Session s;
  s.code(kDeclarations);
  s.part("a > b");
  s.part("w > v");
  s.part("a == b");
  const Lines& d = s.data();
  // Whole lines are matched, so a jump to a label is not counted and a colon added or dropped
  // fails the test.
  for (const char* label : {"sys_greatb_no", "sys_greatb_end", "sys_greatw_yes", "sys_greatw_no",
                            "sys_greatw_end", "equalb_no:", "equalb_end:"})
    EXPECT_EQ(std::count(d.begin(), d.end(), label), 1) << label;
}

// That byte "<" is strict (equal bytes answer 0) the e2e tests show by
// running it (comparison_run_test.cc).

TEST(Comparison, GreaterAndLessAdvanceTheNotCounter) {
  Session s;
  s.code(kDeclarations);
  s.code("x = (a == b)\nx = (a > b)\na < b\nx = (not x)");
  const Lines code = s.code("x = (not a)");
  EXPECT_NE(std::find(code.begin(), code.end(), "not_3:"), code.end());
  EXPECT_EQ(s.console(), "line 8, Error#2 - Add error.\n");
}

TEST(Comparison, AtTopOfLineIsReportedAndStillWritten) {
  Session s;
  s.code(kDeclarations);
  const Lines expected = {"  LD A,(var_a)", "  LD D,A", "  LD A,(var_b)",
                          "  CALL_(sys_test_equalb)", "  PUSH HL"};
  EXPECT_EQ(s.code("a == b"), expected);
  EXPECT_EQ(s.console(), "line 6, Error#2 - Add error.\n");
}

TEST(Comparison, CallLinesFollowTheProfile) {
  for (Target t : {Target::TI83, Target::TI86}) {
    Session s(t);
    s.code(kDeclarations);
    // Three lines load two bytes, so the call has index 3; two words take four.
    EXPECT_EQ(s.part("a == b")[3], "  CALL sys_test_equalb");
    EXPECT_EQ(s.part("w < v")[4], "  CALL sys_test_lessw");
  }
  Session s(Target::TI82_OSHELL);
  s.code(kDeclarations);
  EXPECT_EQ(s.part("a > b")[3], "  CALL_(sys_test_greatb)");
}

}  // namespace
}  // namespace kiv
