// if, while and for blocks: which bodies run, how often, and that loops
// whose limit lies on the stack leave the stack as they found it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "profile_test_util.h"

namespace e2e {
namespace {

// Only the jump lines differ, between the shells and the TI-83/TI-86.
class Blocks : public ::testing::TestWithParam<Profile> {};
INSTANTIATE_TEST_SUITE_P(ShellAndTi83, Blocks, ::testing::Values(Profile::TI85, Profile::TI83),
                         [](const auto& info) { return profile_name(info.param); });

TEST_P(Blocks, IfRunsItsBodyOnlyWhenTheConditionHolds) {
  auto run = compile_and_run(GetParam(),
                             "byte x\nbyte six\nbyte zero\nword w\n"
                             "byte a\nbyte b\nbyte c\nbyte d\nbyte e\nbyte f\nbyte g\nbyte h\n"
                             "byte m\nbyte after\n"
                             "x = 1\nsix = 6\nzero = 0\nw = 1000\n"
                             "a = 0\nb = 0\nc = 0\nd = 0\ne = 0\nf = 0\ng = 0\nh = 0\nm = 0\n"
                             "if (x == 1)\na = 1\nendif\n"
                             "if (x == 2)\nb = 1\nendif\n"
                             "if six\nc = 1\nendif\n"  // any nonzero byte is true
                             "if zero\nd = 1\nendif\n"
                             "if (x == 1)\ne = 1\nif (x == 2)\nf = 1\nendif\ng = 1\nendif\n"
                             "if zero\nif (x == 1)\nh = 1\nendif\nendif\n"
                             "if (w == 1000)\nm = 1\nendif\n"
                             "after = 9\n");
  EXPECT_EQ(run.byte("a"), 1);
  EXPECT_EQ(run.byte("b"), 0);
  EXPECT_EQ(run.byte("c"), 1);
  EXPECT_EQ(run.byte("d"), 0);
  EXPECT_EQ(run.byte("e"), 1);
  EXPECT_EQ(run.byte("f"), 0);
  EXPECT_EQ(run.byte("g"), 1);  // the inner block's end leads back into the outer body
  EXPECT_EQ(run.byte("h"), 0);
  EXPECT_EQ(run.byte("m"), 1);
  EXPECT_EQ(run.byte("after"), 9);
}

TEST_P(Blocks, WhileLoopsNestAndEvaluateTheirConditionEachTime) {
  auto run = compile_and_run(GetParam(),
                             "byte i\nbyte j\nbyte k\nbyte n\nbyte never\nbyte total\nbyte later\n"
                             "i = 0\nn = 0\nnever = 0\n"
                             "while (i < 5)\nn = (n + 1)\ni = (i + 1)\nendwhile\n"
                             "while (i == 0)\nnever = 1\nendwhile\n"
                             "i = 0\ntotal = 0\n"
                             "while (i < 3)\nj = 0\n"
                             "while (j < 4)\ntotal = (total + 1)\nj = (j + 1)\nendwhile\n"
                             "i = (i + 1)\nendwhile\n"
                             "k = 0\nlater = 0\n"
                             "while (k < 2)\nlater = (later + 1)\nk = (k + 1)\nendwhile\n");
  EXPECT_EQ(run.byte("n"), 5);
  EXPECT_EQ(run.byte("i"), 3);
  EXPECT_EQ(run.byte("never"), 0);
  EXPECT_EQ(run.byte("total"), 12);
  EXPECT_EQ(run.byte("later"), 2);
}

struct Loop {
  bool word_variable;
  const char* range;  // "<start> <direction> <limit>"
  unsigned runs;
  unsigned last_seen;  // the variable in the last run of the body
  unsigned after;      // the variable after the loop
};

// The body runs for the start, each step and the limit itself; a byte loop
// started past its limit wraps round through 255 or 0, a word loop runs once.
TEST_P(Blocks, ForLoopsRunTheDocumentedNumberOfTimes) {
  const std::vector<Loop> loops = {
      {false, "1 to 3", 3, 3, 4},
      {false, "3 downto 1", 3, 1, 0},
      {false, "5 to 3", 255, 3, 4},
      {false, "7 to 7", 1, 7, 8},
      {false, "0 to 255", 256, 255, 0},
      {false, "255 downto 0", 256, 0, 255},
      {false, "2 downto 4", 255, 4, 3},
      {true, "1 to 10", 10, 10, 11},
      {true, "5 to 3", 1, 5, 6},
      {true, "10 downto 1", 10, 1, 0},
      {true, "3 downto 0", 4, 0, 65535},
      {true, "65530 to 65535", 6, 65535, 0},
      {true, "0250 to 0260", 11, 260, 261},
      {true, "0300 downto 0200", 101, 200, 199},
      {true, "3 downto 5", 1, 3, 2},
  };
  std::string kiv = "byte i\nword w\n";
  for (size_t k = 0; k < loops.size(); ++k) {
    const std::string n = std::to_string(k);
    const char* v = loops[k].word_variable ? "w" : "i";
    kiv += "word runs" + n + "\n" + (loops[k].word_variable ? "word" : "byte") + " last" + n +
           "\nword after" + n + "\nruns" + n + " = 0\n";
    kiv += "for " + std::string(v) + " = " + loops[k].range + "\nruns" + n + " = (runs" + n +
           " + 1)\nlast" + n + " = " + v + "\nnext\nafter" + n + " = " + v + "\n";
  }
  auto run = compile_and_run(GetParam(), kiv);
  for (size_t k = 0; k < loops.size(); ++k) {
    const std::string n = std::to_string(k);
    SCOPED_TRACE(std::string(loops[k].word_variable ? "word " : "byte ") + loops[k].range);
    EXPECT_EQ(run.word("runs" + n), loops[k].runs);
    EXPECT_EQ(loops[k].word_variable ? run.word("last" + n) : run.byte("last" + n),
              loops[k].last_seen);
    EXPECT_EQ(run.word("after" + n), loops[k].after);
  }
}

// A limit in parentheses is pushed once before the loop and taken off after
// it; the stack pointer is recorded around each loop.
TEST_P(Blocks, ForLoopsWithStackedLimitsKeepTheStackBalanced) {
  auto run = compile_and_run(
      GetParam(),
      "byte n\nbyte i\nword w\nword sum\n"
      "byte up\nbyte down\nword wup\nword wdown\nbyte from\n"
      "word u\nword nested\nword sp0\nword sp1\nword sp2\nword sp3\nword sp4\nword sp5\nword sp6\n"
      "n = 3\nup = 0\ndown = 0\nwup = 0\nwdown = 0\nfrom = 0\nsum = 0\nnested = 0\n"
      "  LD (var_sp0),SP\n"
      "for i = 1 to (n + 1)\nup = (up + 1)\nsum = (sum + (i * 2))\nnext\n"
      "  LD (var_sp1),SP\n"
      "for i = 9 downto (n + 1)\ndown = (down + 1)\nnext\n"
      "  LD (var_sp2),SP\n"
      "for w = 1 to (n + 0010)\nwup = (wup + 1)\nnext\n"
      "  LD (var_sp3),SP\n"
      "for w = 20 downto (n + 0010)\nwdown = (wdown + 1)\nnext\n"
      "  LD (var_sp4),SP\n"
      "for i = (n + 1) to 6\nfrom = (from + 1)\nnext\n"
      "  LD (var_sp5),SP\n"
      "for i = 1 to (n + 0)\nfor u = 1 to (n + 0010)\nnested = (nested + 1)\n"
      "next\nnext\n"
      "  LD (var_sp6),SP\n");
  EXPECT_EQ(run.byte("up"), 4);
  EXPECT_EQ(run.word("sum"), 2 * (1 + 2 + 3 + 4));
  EXPECT_EQ(run.byte("down"), 6);
  EXPECT_EQ(run.word("wup"), 13);
  EXPECT_EQ(run.word("w"), 12);
  EXPECT_EQ(run.word("wdown"), 8);
  EXPECT_EQ(run.byte("from"), 3);
  EXPECT_EQ(run.word("nested"), 3 * 13);
  // recorded in the stack's range, not the area's fill
  EXPECT_GE(run.word("sp0"), layout(GetParam()).stack_limit);
  EXPECT_LE(run.word("sp0"), layout(GetParam()).stack_top);
  for (const char* sp : {"sp1", "sp2", "sp3", "sp4", "sp5", "sp6"})
    EXPECT_EQ(run.word(sp), run.word("sp0")) << sp;
}

// Each next closes its own for, also when a string copy has taken a number
// of the same label counter before.
TEST_P(Blocks, NestedForLoopsCloseTheirOwnLoop) {
  auto run = compile_and_run(GetParam(),
                             "string s 4\nbyte a\nbyte b\nbyte c\nword inner\nword side\n"
                             "s = \"ab\"\ninner = 0\nside = 0\n"
                             "for a = 1 to 3\n"
                             "for b = 1 to 4\ninner = (inner + 1)\nnext\n"
                             "for c = 1 to 2\nif (a == 2)\nside = (side + 1)\nendif\nnext c\n"
                             "next\n");
  EXPECT_EQ(run.word("inner"), 12);
  EXPECT_EQ(run.word("side"), 2);
  EXPECT_EQ(run.byte("a"), 4);
}

class ElseAndBareWhile : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(ElseAndBareWhile);

// Each number of each round lands in exactly one branch of an else chain
// three deep, inside a for inside a while.
TEST_P(ElseAndBareWhile, ElseChainsThreeDeepInsideLoops) {
  auto run = compile_and_run(GetParam(),
                             "byte i\nbyte j\nbyte lo\nbyte mid\nbyte hi\nbyte top\nbyte odd\nbyte even\n"
                             "lo = 0\nmid = 0\nhi = 0\ntop = 0\nodd = 0\neven = 0\nj = 0\n"
                             "while (j < 2)\n"
                             "  for i = 0 to 9\n"
                             "    if (i < 3)\n      lo = (lo + 1)\n"
                             "    else\n"
                             "      if (i <= 5)\n        mid = (mid + 1)\n"
                             "      else\n"
                             "        if (i != 9)\n          hi = (hi + 1)\n"
                             "        else\n          top = (top + 1)\n"
                             "        endif\n"
                             "      endif\n"
                             "    endif\n"
                             "    if ((i mod 2) == 1)\n      odd = (odd + 1)\n"
                             "    else\n      even = (even + 1)\n"
                             "    endif\n"
                             "  next\n"
                             "  j = (j + 1)\n"
                             "endwhile\n");
  EXPECT_EQ(run.byte("lo"), 6);
  EXPECT_EQ(run.byte("mid"), 6);
  EXPECT_EQ(run.byte("hi"), 6);
  EXPECT_EQ(run.byte("top"), 2);
  EXPECT_EQ(run.byte("odd"), 10);
  EXPECT_EQ(run.byte("even"), 10);
  EXPECT_EQ(run.byte("j"), 2);
}

// A bare byte condition is tested again each round, as a parenthesised one.
TEST_P(ElseAndBareWhile, BareConditionLoopsUntilItIsZero) {
  auto run = compile_and_run(GetParam(),
                             "byte flag\nbyte n\nbyte never\nbarray ba 2\n"
                             "flag = 1\nn = 0\nnever = 0\nba[1] = 3\n"
                             "while flag\n  n = (n + 1)\n  if (n >= 4)\n    flag = 0\n  endif\nendwhile\n"
                             "while flag\n  never = 1\nendwhile\n"
                             "while ba[1]\n  ba[1] = (ba[1] - 1)\n  n = (n + 1)\nendwhile\n");
  EXPECT_EQ(run.byte("n"), 7);
  EXPECT_EQ(run.byte("never"), 0);
  EXPECT_EQ(run.byte_element("ba", 1), 0);
}

}  // namespace
}  // namespace e2e
