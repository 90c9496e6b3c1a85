// Comparisons push 1 or 0 (unsigned, all three strict); "and" and "or" are
// bitwise on bytes and "not" turns 0 into 1 and anything else into 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

namespace e2e {
namespace {

// Only the call lines differ, between the shells and the TI-83/TI-86.
class Comparison : public ::testing::TestWithParam<Profile> {};
// Every TEST_P of this suite runs once for each of the two profiles. GoogleTest takes the lambda's
// result as the test's name suffix, so the names must differ and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(ShellAndTi86, Comparison,
                         ::testing::Values(Profile::TI82Ash, Profile::TI86),
                         [](const auto& info) { return profile_name(info.param); });

// The expression is pasted unchanged as the right side of an assignment to a byte, and expected is
// compared with that byte after the run.
struct Case {
  const char* expression;
  int expected;
};

// The values are picked by their bytes: 300 is $012C and 301 is $012D, so p and r differ in the
// low byte alone, and k = 44 is $2C, the low byte of wk. The declarations come first because the
// assignments use them.
constexpr const char* kOperands =
    "byte x\nbyte y\nbyte big\nbyte zero\nbyte k\n"
    "word p\nword q\nword r\nword top\nword one\nword hi\nword lo\nword wk\n"
    "x = 3\ny = 5\nbig = 255\nzero = 0\nk = 44\n"
    "p = 0300\nq = 0300\nr = 0301\ntop = 65535\none = 0001\nhi = $0200\nlo = $01FF\n"
    "wk = $012C\n";

// One program computes every case into the bytes c0, c1, ...
void expect_cases(Profile profile, const std::vector<Case>& cases) {
  std::string kiv = kOperands;
  // Case 0 of Bytes, for example, adds "byte c0" and "c0 = (5 > 3)". The names c0, c1, ... must
  // stay clear of the operand names above.
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string r = "c" + std::to_string(i);
    kiv += "byte " + r + "\n" + r + " = " + cases[i].expression + "\n";
  }
  auto run = compile_and_run(profile, kiv);
  // The same index rebuilds the name of the result byte. The expression is printed on failure
  // because a name like c17 would not tell which case went wrong.
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(run.byte("c" + std::to_string(i)), cases[i].expected) << cases[i].expression;
}

TEST_P(Comparison, Bytes) {
  // 255 shows that the comparison is unsigned: as a signed byte it would be -1, and (big > 1)
  // would give 0. Equal operands must give 0 for both strict comparisons.
  expect_cases(GetParam(),
               {
                   {"(5 > 3)", 1},   {"(3 > 5)", 0},      {"(3 > 3)", 0},      {"(3 < 5)", 1},
                   {"(5 < 3)", 0},   {"(3 < 3)", 0},      {"(3 == 3)", 1},     {"(3 == 5)", 0},
                   {"(x < y)", 1},   {"(y < x)", 0},      {"(x < x)", 0},      {"(y > x)", 1},
                   {"(x > y)", 0},   {"(x == x)", 1},     {"(x == y)", 0},     {"(big > 1)", 1},
                   {"(1 > big)", 0}, {"(zero < big)", 1}, {"(big < zero)", 0}, {"(big == 255)", 1},
               });
}

// Words compare high bytes first: lo and hi differ there the other way round
// from their low bytes.
TEST_P(Comparison, Words) {
  // 65535 does for words what 255 does for bytes: read as signed it would be -1 and lie below one.
  expect_cases(GetParam(), {
                               {"(p == q)", 1},
                               {"(p == r)", 0},
                               {"(p < q)", 0},
                               {"(p > q)", 0},
                               {"(p < r)", 1},
                               {"(r < p)", 0},
                               {"(r > p)", 1},
                               {"(p > r)", 0},
                               {"(top > one)", 1},
                               {"(one > top)", 0},
                               {"(one < top)", 1},
                               {"(top < one)", 0},
                               {"(hi > lo)", 1},
                               {"(hi < lo)", 0},
                               {"(lo < hi)", 1},
                               {"(lo > hi)", 0},
                               {"(hi == lo)", 0},
                               {"(p == 0300)", 1},
                           });
}

// A byte against a word is zero-extended: 44 is not $012C, whose low byte it is.
TEST_P(Comparison, ByteAgainstWord) {
  // (big < 0256) needs both bytes of the word: 256 is $0100, so its low byte 0 alone would make
  // 255 the larger. The leading zeros do not mean octal, as 0044 equals 44. Both operand orders
  // are tried.
  expect_cases(GetParam(), {
                               {"(k == wk)", 0},
                               {"(wk == k)", 0},
                               {"(k < wk)", 1},
                               {"(wk > k)", 1},
                               {"(big < 0256)", 1},
                               {"(0256 > big)", 1},
                               {"(k == 0044)", 1},
                               {"(big > one)", 1},
                           });
}

TEST_P(Comparison, Logic) {
  // 6 and 3 are 110 and 011 in binary, which gives 010 = 2 and 111 = 7. (4 and 2) is 0 although
  // both operands are nonzero, which a purely logical "and" would turn into 1.
  expect_cases(GetParam(), {
                               {"(6 and 3)", 2},
                               {"(6 or 3)", 7},
                               {"(4 and 2)", 0},
                               {"(not 0)", 1},
                               {"(not 7)", 0},
                               {"(not zero)", 1},
                               {"(not big)", 0},
                               {"((x == 3) and (y == 5))", 1},
                               {"((x == 3) and (y == 4))", 0},
                               {"((x == 4) or (y == 5))", 1},
                               {"((x == 4) or (y == 4))", 0},
                               {"(not (x < y))", 0},
                               {"(not (x > y))", 1},
                               {"((not (p < r)) or (not (r < p)))", 1},
                           });
}

}  // namespace
}  // namespace e2e
