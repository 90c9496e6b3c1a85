/*
 * Compiles short source texts and compares the generated assembly and the error text with what is
 * expected. A test feeds the declarations to a Session, then the block under test, and reads back
 * lines and console. Label counters and line numbers run on within a Session, so the numbers
 * expected depend on what went in before. Passing true to code() gives the lines after the
 * peephole pass; without it the raw pushes and pops remain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "expr/control.h"
#include "test_util.h"
#include "vars/operand.h"

namespace kiv {
namespace {

using testing::Lines;
using testing::Session;

constexpr std::string_view kDeclarations = "byte a\nbyte x\nword w";

Lines lines_with(const Lines& code, std::string_view part) {
  Lines out;
  for (const std::string& l : code)
    if (l.find(part) != std::string::npos) out.push_back(l);
  return out;
}

TEST(Control, IfJumpsOverItsBlock) {
  Session s;
  s.code(kDeclarations);
  // The comparison leaves its answer in L, the bare byte x is loaded straight. The second if gets
  // label 2 although the first is already closed: if_counter only goes up.
  const Lines expected = {"  LD A,(var_x)", "  LD D,A", "  LD A,1", "  CALL_(sys_test_equalb)",
                          "  ld A,L", "  CP 0", "  JUMP_Z(if_not_true_1)", "  NOP",
                          "if_not_true_1:", "  LD A,(var_x)", "  CP 0",
                          "  JUMP_Z(if_not_true_2)", "if_not_true_2:"};
  EXPECT_EQ(s.code("if (x == 1)\n  NOP\nendif\nif x\nendif", true), expected);
  EXPECT_EQ(s.console(), "");
}

TEST(Control, NestedIfsCloseInnermostFirst) {
  Session s;
  s.code(kDeclarations);
  const Lines expected = {"  LD A,(var_a)", "  CP 0", "  JUMP_Z(if_not_true_1)",
                          "  LD A,(var_x)", "  CP 0", "  JUMP_Z(if_not_true_2)",
                          "if_not_true_2:", "if_not_true_1:"};
  EXPECT_EQ(s.code("if a\nif x\nendif\nendif"), expected);
}

// The true branch jumps to the if's end label past the else branch; an if
// without else keeps its one label, also inside an else branch.
TEST(Control, ElseBranchesNest) {
  Session s;
  s.code(kDeclarations);
  // Ifs 1 and 2 have an else, so their endif writes if_end_<n>; if 3 has none and its endif writes
  // if_not_true_3. The three endifs stand together and close 3, 2, 1.
  const Lines expected = {"  LD A,(var_a)", "  CP 0", "  JUMP_Z(if_not_true_1)", "  NOP",
                          "  JUMP_(if_end_1)", "if_not_true_1:", "  LD A,(var_x)", "  CP 0",
                          "  JUMP_Z(if_not_true_2)", "  JUMP_(if_end_2)", "if_not_true_2:",
                          "  LD A,(var_x)", "  CP 0", "  JUMP_Z(if_not_true_3)",
                          "if_not_true_3:", "if_end_2:", "if_end_1:"};
  EXPECT_EQ(s.code("if a\n  NOP\nelse\nif x\nelse\nif x\nendif\nendif\nendif"), expected);
  EXPECT_EQ(s.console(), "");
}

// A second else, or one with no if open, writes nothing; the if still closes.
TEST(Control, ElseWithoutItsIfIsRefused) {
  Session s;
  s.code(kDeclarations);
  const Lines expected = {"  LD A,(var_a)", "  CP 0", "  JUMP_Z(if_not_true_1)",
                          "  JUMP_(if_end_1)", "if_not_true_1:", "if_end_1:"};
  EXPECT_EQ(s.code("else\nif a\nelse\nelse\nendif\nelse"), expected);
  EXPECT_EQ(s.console(),
            "line 4, Error#0 - General failure.\nline 7, Error#0 - General failure.\n"
            "line 9, Error#0 - General failure.\n");
}

TEST(Control, WhileLabelsCarryNumberAndDepth) {
  Session s;
  s.code(kDeclarations);
  // The depth is the stack size before the while is pushed: 0, then 1 inside it, then 0 again once
  // both are closed. endwhile pops before it reads the size, which gives back the depth the start
  // label was written with.
  const Lines expected = {
      "while_start_1_0:", "  LD A,(var_a)", "  LD D,A", "  LD A,0", "  CALL_(sys_test_equalb)",
      "  ld A,L", "  CP 0", "  JUMP_Z(while_false_1_0)",
      "while_start_2_1:", "  LD A,(var_x)", "  LD D,A", "  LD A,0", "  CALL_(sys_test_equalb)",
      "  ld A,L", "  CP 0", "  JUMP_Z(while_false_2_1)",
      "  NOP",
      "  JUMP_(while_start_2_1)", "while_false_2_1:",
      "  JUMP_(while_start_1_0)", "while_false_1_0:",
      "while_start_3_0:", "  LD A,(var_a)", "  LD D,A", "  LD A,1", "  CALL_(sys_test_equalb)",
      "  ld A,L", "  CP 0", "  JUMP_Z(while_false_3_0)",
      "  JUMP_(while_start_3_0)", "while_false_3_0:"};
  EXPECT_EQ(s.code("while (a == 0)\nwhile (x == 0)\n  NOP\nendwhile\nendwhile\n"
                   "while (a == 1)\nendwhile",
                   true),
            expected);
  EXPECT_EQ(s.console(), "");
}

// The two steps of a while line by their own names: the start label, then
// the test of what its parts left. A bare byte condition loops the same way;
// a word is no condition.
TEST(Control, WhileStartThenWhileTest) {
  Session s;
  s.declare(kDeclarations);
  // while_test accepts a condition only if while_start ran under the same line number, so the
  // number is set by hand before each pair.
  s.st.line_number = 9;
  std::size_t from = s.written().size();
  while_start(s.st, true);
  while_test(s.st, classify(s.st, "byte"), "byte", true);
  EXPECT_EQ(s.written_since(from), (Lines{"while_start_1_0:", "  POP HL", "  ld A,L", "  CP 0",
                                          "  JUMP_Z(while_false_1_0)"}));
  s.st.line_number = 10;
  from = s.written().size();
  while_start(s.st, true);
  while_test(s.st, classify(s.st, "a"), "a", true);
  EXPECT_EQ(s.written_since(from), (Lines{"while_start_2_1:", "  LD A,(var_a)", "  CP 0",
                                          "  JUMP_Z(while_false_2_1)"}));
  EXPECT_EQ(s.console(), "");
  s.st.line_number = 11;
  while_start(s.st, true);
  while_test(s.st, classify(s.st, "w"), "w", true);
  EXPECT_EQ(s.console(), "line 11, Error#6 - Invalid condition type.\n");
}

struct LoopCase {
  const char* source;
  Lines lines;  // after the peephole pass
};

// Byte loops stop on equality with the limit; word loops go on while the helper's answer in L is
// not zero. for_words counts up only for `to`, so `downto` and `DOWN` both count down.
TEST(Control, ForLoopEnds) {
  // The loop end compares the value before the step. For `a = 1 to 3`, the round with a = 1 stores
  // 2, takes A back to 1 and jumps, since 1 differs from 3; the round with a = 3 stores 4, finds 3
  // equal and leaves, so a ends as 4. A limit of 255 ends the same way although the store wraps to
  // 0.
  const LoopCase cases[] = {
      {"for a = 1 to 3\nnext",
       {"  LD A,1", "  LD (var_a),A", "forloop_0:", "  LD A,(var_a)", "  INC A",
        "  LD (var_a),A", "  DEC A", "  LD D,A", "  LD A,3", "  CP D", "  JUMP_NZ(forloop_0)"}},
      {"for a = 3 downto 1\nnext a",
       {"  LD A,3", "  LD (var_a),A", "forloop_0:", "  LD A,(var_a)", "  DEC A",
        "  LD (var_a),A", "  INC A", "  LD D,A", "  LD A,1", "  CP D", "  JUMP_NZ(forloop_0)"}},
      {"for w = 1 to 10\nnext",
       {"  LD A,1", "  LD H,0", "  LD L,A", "  LD (var_w),HL", "forloop_0:",
        "  LD HL,(var_w)", "  INC HL", "  LD (var_w),HL", "  DEC HL", "  LD D,H", "  LD E,L",
        "  LD A,10", "  LD H,0", "  LD L,A", "  CALL_(sys_test_lessw)", "  LD A,0", "  CP L",
        "  JUMP_NZ(forloop_0)"}},
      {"for w = 1000 DOWN 1\nnext",
       {"  LD HL,1000", "  LD (var_w),HL", "forloop_0:", "  LD HL,(var_w)", "  DEC HL",
        "  LD (var_w),HL", "  INC HL", "  LD D,H", "  LD E,L", "  LD A,1", "  LD H,0",
        "  LD L,A", "  CALL_(sys_test_greatw)", "  LD A,0", "  CP L", "  JUMP_NZ(forloop_0)"}},
      // A stacked limit is pushed before the label, read back each round and
      // removed after the loop.
      {"for a = 1 to (x + 1)\nnext",
       {"  LD A,(var_x)", "  LD D,A", "  LD A,1", "  ADD A,D", "  LD L,A", "  PUSH HL",
        "  LD A,1", "  LD (var_a),A", "forloop_0:", "  LD A,(var_a)", "  INC A",
        "  LD (var_a),A", "  DEC A", "  LD D,A", "  POP HL", "  ld A,L", "  PUSH HL", "  CP D",
        "  JUMP_NZ(forloop_0)", "  POP HL"}},
      {"for w = 1 to (x + 1)\nnext",
       {"  LD A,(var_x)", "  LD D,A", "  LD A,1", "  ADD A,D", "  LD L,A", "  PUSH HL",
        "  LD A,1", "  LD H,0", "  LD L,A", "  LD (var_w),HL", "forloop_0:", "  LD HL,(var_w)",
        "  INC HL", "  LD (var_w),HL", "  DEC HL", "  POP DE", "  PUSH DE", "  PUSH DE",
        "  LD D,H", "  LD E,L", "  POP HL", "  ld A,L", "  LD H,0", "  LD L,A",
        "  CALL_(sys_test_lessw)", "  LD A,0", "  CP L", "  JUMP_NZ(forloop_0)", "  POP HL"}},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.source);
    Session s;
    s.code(kDeclarations);
    EXPECT_EQ(s.code(c.source, true), c.lines);
    EXPECT_EQ(s.console(), "");
  }
}

// Pushes minus pops over the given lines.
int stack_growth(Lines::const_iterator from, Lines::const_iterator to) {
  int growth = 0;
  // rfind at position 0 tests for a prefix, so just instruction lines that begin with PUSH or POP
  // count. A CALL_ line counts as nothing, and `to` itself is left out.
  for (auto it = from; it != to; ++it) {
    if (it->rfind("  PUSH ", 0) == 0) ++growth;
    if (it->rfind("  POP ", 0) == 0) --growth;
  }
  return growth;
}

// Every round must find the stack as the previous one left it, and the loop
// must leave it as it was before the for line.
TEST(Control, LoopsKeepTheStackBalanced) {
  for (const char* source :
       {"for a = 1 to 3\nnext", "for a = 9 downto (x + 1)\nnext", "for w = 1 to 300\nnext",
        "for w = 1 to (x + 1)\nnext", "for w = 900 downto (w + 1)\nnext",
        "for w = (x + 1) to (w + 1000)\nnext"}) {
    SCOPED_TRACE(source);
    Session s;
    s.code(kDeclarations);
    // Compiled without the peephole pass, which replaces some push and pop pairs by register
    // moves. In the second source the limit is pushed once before the label, popped and pushed
    // again by the loop end, and popped for good after the jump.
    const Lines code = s.code(source);
    auto label = std::find(code.begin(), code.end(), "forloop_0:");
    auto jump = std::find(code.begin(), code.end(), "  JUMP_NZ(forloop_0)");
    ASSERT_NE(jump, code.end());
    EXPECT_EQ(stack_growth(label, jump), 0);
    EXPECT_EQ(stack_growth(code.begin(), code.end()), 0);
    EXPECT_EQ(s.console(), "");
  }
}

TEST(Control, NextClosesTheInnermostFor) {
  Session s;
  s.code(kDeclarations);
  // The labels go 0 for a, 1 for x, 2 for w: a closed loop's number is not used again, and the
  // last next returns to 0. next takes the top of for_stack whatever name follows it.
  const Lines code = s.code(
      "for a = 1 to 2\nfor x = 1 to 2\nnext\nfor w = 1 to 2\nnext\nnext");
  EXPECT_EQ(lines_with(code, "forloop_"),
            (Lines{"forloop_0:", "forloop_1:", "  JUMP_NZ(forloop_1)", "forloop_2:",
                   "  JUMP_NZ(forloop_2)", "  JUMP_NZ(forloop_0)"}));
}

// Nesting is not limited; each closing statement still finds its own label.
TEST(Control, DeepNesting) {
  std::string source;
  // Ifs and whiles are numbered from 1, loops from 0, and the while depth starts at 0. The
  // innermost blocks are therefore if 25, while 25 at depth 24 and forloop_24.
  for (int i = 0; i < 25; ++i) source += "if a\nwhile (a == 1)\nfor a = 1 to 2\n";
  for (int i = 0; i < 25; ++i) source += "next\nendwhile\nendif\n";
  Session s;
  s.code(kDeclarations);
  const Lines code = s.code(source);
  EXPECT_NE(std::find(code.begin(), code.end(), "while_start_25_24:"), code.end());
  // No loop label reaches 25, so this filter picks exactly the innermost if and while.
  const Lines closing = lines_with(code, "_25");
  EXPECT_EQ(closing, (Lines{"  JUMP_Z(if_not_true_25)", "while_start_25_24:",
                            "  JUMP_Z(while_false_25_24)", "  JUMP_(while_start_25_24)",
                            "while_false_25_24:", "if_not_true_25:"}));
  EXPECT_EQ(code.back(), "if_not_true_1:");
  EXPECT_EQ(lines_with(code, "JUMP_NZ").back(), "  JUMP_NZ(forloop_0)");
  EXPECT_EQ(s.console(), "");
}

struct ErrorCase {
  const char* source;
  Lines lines;
  const char* console;
};

TEST(Control, Errors) {
  const ErrorCase cases[] = {
      // A word is no condition: no block opens, so the endif finds none.
      {"if w\nendif", {},
       "line 4, Error#6 - Invalid condition type.\nline 5, Error#0 - General failure.\n"},
      {"endif", {}, "line 4, Error#0 - General failure.\n"},
      {"endwhile x", {}, "line 4, Error#0 - General failure.\n"},
      {"next a", {}, "line 4, Error#0 - General failure.\n"},
      // A word is no condition for while either; its start label stays.
      {"while w\nendwhile", {"while_start_1_0:"},
       "line 4, Error#6 - Invalid condition type.\nline 5, Error#0 - General failure.\n"},
      {"while", {"while_start_1_0:"}, "line 4, Error#6 - Invalid condition type.\n"},
      {"while (a", {"while_start_1_0:"}, "line 4, Error#6 - Invalid condition type.\n"},
      // The start label stays; the test is refused.
      {"while (w + 1)",
       {"while_start_1_0:", "  LD HL,(var_w)", "  LD D,H", "  LD E,L", "  LD A,1", "  LD H,0",
        "  LD L,A", "  ADD HL,DE", "  PUSH HL"},
       "line 4, Error#6 - Invalid condition type.\n"},
      // Inside parentheses: reported, translated all the same.
      {"x = (if a)\nendif",
       {"  LD A,(var_a)", "  CP 0", "  JUMP_Z(if_not_true_1)", "  POP HL", "  ld A,L",
        "  LD (var_x),A", "if_not_true_1:"},
       "line 4, Error#5 - Instruction must be top statement.\n"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.source);
    Session s;
    s.code(kDeclarations);
    EXPECT_EQ(s.code(c.source), c.lines);
    EXPECT_EQ(s.console(), c.console);
  }
}

// After a refused while the next one still numbers and nests correctly.
TEST(Control, RefusedWhileLeavesNoOpenLevel) {
  Session s;
  s.code(kDeclarations);
  const Lines code = s.code("while w\nwhile (a == 1)\nendwhile");
  // while_start took while_counter to 2, but the refused while was never pushed, so the second one
  // is number 2 at depth 0 and endwhile closes that one.
  EXPECT_EQ(lines_with(code, "while_"),
            (Lines{"while_start_1_0:", "while_start_2_0:", "  JUMP_Z(while_false_2_0)",
                   "  JUMP_(while_start_2_0)", "while_false_2_0:"}));
}

TEST(Control, JumpLinesFollowTheProfile) {
  // The block statements take their jumps from the profile: on zero, unconditional and on not
  // zero. The first target expects macro lines, the other two plain JP.
  const std::pair<Target, Lines> cases[] = {
      {Target::TI82_OSHELL,
       {"  JUMP_Z(if_not_true_1)", "  JUMP_Z(while_false_1_0)", "  JUMP_(while_start_1_0)",
        "  JUMP_NZ(forloop_0)"}},
      {Target::TI83,
       {"  JP Z,if_not_true_1", "  JP Z,while_false_1_0", "  JP while_start_1_0",
        "  JP NZ,forloop_0"}},
      {Target::TI86,
       {"  JP Z,if_not_true_1", "  JP Z,while_false_1_0", "  JP while_start_1_0",
        "  JP NZ,forloop_0"}},
  };
  for (const auto& [target, jumps] : cases) {
    Session s(target);
    s.code(kDeclarations);
    const Lines code = s.code("if a\nendif\nwhile (a == 1)\nendwhile\nfor a = 1 to 3\nnext");
    Lines found;
    // The prefix catches both JUMP_ and JP lines; labels and calls start otherwise.
    for (const std::string& l : code)
      if (l.rfind("  J", 0) == 0) found.push_back(l);
    EXPECT_EQ(found, jumps);
  }
}

}  // namespace
}  // namespace kiv
