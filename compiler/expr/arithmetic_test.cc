/*
 * Compiles short statements in a Session and compares the Z80 lines they yield, as exact text,
 * with the expected ones. Each test compiles the shared declarations first. Later tests look at
 * the data section, where the shared routines go, and at the form of the call lines for different
 * targets.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "test_util.h"

namespace kiv {
namespace {

using testing::Lines;
using testing::Session;

constexpr std::string_view kDeclarations = "byte a\nbyte b\nbyte x\nword w\nbmatrix m 3 3";

struct PartCase {
  const char* part;
  Lines lines;
  // 'w' expects Word; any other letter is taken as Byte.
  char kind;
};

// The operands `word` and `byte` are values already on the stack and load with POP HL. One word
// operand widens both; "*", "/" and "mod" widen even two bytes, yet their result is still a Byte.
TEST(Arithmetic, OperatorTemplates) {
  const PartCase cases[] = {
      {"a + b",
       {"  LD A,(var_a)", "  LD D,A", "  LD A,(var_b)", "  ADD A,D", "  LD L,A", "  PUSH HL"},
       'b'},
      // 1000 has four characters, so it is a word and a is zero-extended.
      {"a + 1000",
       {"  LD A,(var_a)", "  LD H,0", "  LD L,A", "  LD D,H", "  LD E,L", "  LD HL,1000",
        "  ADD HL,DE", "  PUSH HL"},
       'w'},
      {"a - b",
       {"  LD A,(var_a)", "  LD E,A", "  LD A,(var_b)", "  LD D,A", "  LD A,E", "  OR A",
        "  SBC A,D", "  LD H,0", "  LD L,A", "  PUSH HL"},
       'b'},
      {"w - b",
       {"  LD HL,(var_w)", "  LD D,H", "  LD E,L", "  LD A,(var_b)", "  LD H,0", "  LD L,A",
        "  LD B,H", "  LD C,L", "  LD H,D", "  LD L,E", "  OR A", "  SBC HL,BC", "  PUSH HL"},
       'w'},
      {"a * b",
       {"  LD A,(var_a)", "  LD H,0", "  LD L,A", "  LD D,H", "  LD E,L", "  LD A,(var_b)",
        "  LD H,0", "  LD L,A", "  CALL_(sys_mulemw)", "  PUSH HL"},
       'b'},
      // The divisor is loaded first, into DE.
      {"w / 7",
       {"  LD A,7", "  LD H,0", "  LD L,A", "  LD D,H", "  LD E,L", "  LD HL,(var_w)",
        "  CALL_(sys_DIV16)", "  PUSH HL"},
       'w'},
      {"a mod b",
       {"  LD A,(var_b)", "  LD H,0", "  LD L,A", "  LD D,H", "  LD E,L", "  LD A,(var_a)",
        "  LD H,0", "  LD L,A", "  CALL_(sys_DIV16)", "  PUSH DE"},
       'b'},
      // One stacked operand: the usual order pops it in its place.
      {"word / b",
       {"  LD A,(var_b)", "  LD H,0", "  LD L,A", "  LD D,H", "  LD E,L", "  POP HL",
        "  CALL_(sys_DIV16)", "  PUSH HL"},
       'w'},
      // Both stacked: the left value lies on top and must end as the dividend.
      {"word / byte",
       {"  POP HL", "  EX DE,HL", "  POP HL", "  ld A,L", "  LD H,0", "  LD L,A", "  EX DE,HL",
        "  CALL_(sys_DIV16)", "  PUSH HL"},
       'w'},
      {"byte mod byte",
       {"  POP HL", "  ld A,L", "  LD H,0", "  LD L,A", "  EX DE,HL", "  POP HL", "  ld A,L",
        "  LD H,0", "  LD L,A", "  EX DE,HL", "  CALL_(sys_DIV16)", "  PUSH DE"},
       'b'},
      // Only the first and last words are operands; the first is lower-cased.
      {"A + b + x",
       {"  LD A,(var_a)", "  LD D,A", "  LD A,(var_x)", "  ADD A,D", "  LD L,A", "  PUSH HL"},
       'b'},
  };
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.part);
    Session s;
    s.code(kDeclarations);
    EXPECT_EQ(s.part(c.part), c.lines);
    EXPECT_EQ(s.kind, c.kind == 'w' ? Pushed::Word : Pushed::Byte);
    EXPECT_EQ(s.console(), "");
  }
}

// The right part is computed and pushed first. With a = 7 and b = 1, 2 is pushed and 8 is left in
// HL; EX DE,HL parks the 8, POP HL brings the 2, and the second EX leaves HL = 8 and DE = 2, so x
// gets 4.
TEST(Arithmetic, BothStackedDivisionKeepsLeftAsDividend) {
  Session s;
  s.code(kDeclarations);
  const Lines expected = {
      "  LD A,(var_b)", "  LD D,A", "  LD A,1", "  ADD A,D", "  LD L,A", "  PUSH HL",
      "  LD A,(var_a)", "  LD D,A", "  LD A,1", "  ADD A,D", "  LD L,A",
      // (a + 1) stays in HL and is parked in DE while (b + 1) is popped.
      "  ld A,L", "  LD H,0", "  LD L,A", "  EX DE,HL", "  POP HL", "  ld A,L", "  LD H,0",
      "  LD L,A", "  EX DE,HL", "  CALL_(sys_DIV16)", "  ld A,L", "  LD (var_x),A"};
  EXPECT_EQ(s.code("x = ((a + 1) / (b + 1))", true), expected);
}

TEST(Arithmetic, OperatorAtTopOfLineIsReportedAndStillWritten) {
  Session s;
  s.code(kDeclarations);
  const Lines expected = {"  LD A,(var_a)", "  LD D,A", "  LD A,(var_b)", "  ADD A,D",
                          "  LD L,A", "  PUSH HL"};
  EXPECT_EQ(s.code("a + b"), expected);
  EXPECT_EQ(s.console(), "line 6, Error#2 - Add error.\n");
}

TEST(Arithmetic, RoutinesAreAppendedOnce) {
  Session s;
  s.code(kDeclarations);
  // "/" and "mod" share the Div16 flag, and both "*" and the matrix element ask for sys_mulemw, so
  // each routine is wanted more than once.
  s.code("x = (a * b)\nx = (a / b)\nx = (b * a)\nx = (a mod b)\nx = (m{1,2} + 1)");
  const Lines& d = s.data();
  EXPECT_EQ(std::count(d.begin(), d.end(), "sys_mulemw:"), 1);
  EXPECT_EQ(std::count(d.begin(), d.end(), "sys_DIV16:"), 1);
  EXPECT_EQ(s.console(), "");
}

TEST(Arithmetic, RoutineGoesInBeforeOperandRoutines) {
  Session s;
  s.code(kDeclarations);
  // No "*" here: sys_mulemw comes from loading the matrix element, after division() has appended
  // sys_DIV16.
  s.code("x = (m{1,2} / 3)");
  const Lines& d = s.data();
  auto div = std::find(d.begin(), d.end(), "sys_DIV16:");
  auto mul = std::find(d.begin(), d.end(), "sys_mulemw:");
  ASSERT_NE(div, d.end());
  // A missing sys_mulemw would be end(), which lies past the division routine and would let the
  // order check pass.
  ASSERT_NE(mul, d.end());
  EXPECT_LT(div, mul);
}

TEST(Arithmetic, CallLinesFollowTheProfile) {
  const std::pair<Target, Lines> cases[] = {
      {Target::TI82_ASH, {"  CALL_(sys_mulemw)", "  CALL_(sys_DIV16)"}},
      {Target::TI83, {"  CALL sys_mulemw", "  CALL sys_DIV16"}},
      {Target::TI86, {"  CALL sys_mulemw", "  CALL sys_DIV16"}},
  };
  for (const auto& [target, calls] : cases) {
    Session s(target);
    s.code(kDeclarations);
    // Index 8 is the call: each byte operand takes three lines to load and widen, and two more
    // copy the first one loaded to DE.
    EXPECT_EQ(s.part("a * b")[8], calls[0]);
    EXPECT_EQ(s.part("a / b")[8], calls[1]);
  }
}

}  // namespace
}  // namespace kiv
