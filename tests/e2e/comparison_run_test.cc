// Comparisons push 1 or 0 (unsigned; "<" and ">" strict, "<=" and ">="
// including equality); "and" and "or" are bitwise on bytes and "not" turns 0
// into 1 and anything else into 0.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness.h"
#include "profile_test_util.h"

namespace e2e {
namespace {

// Only the call lines differ, between the shells and the TI-83/TI-86.
class Comparison : public ::testing::TestWithParam<Profile> {};
// The lambda names each instance after its profile; gtest needs these names to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ShellAndTi86, Comparison,
                         ::testing::Values(Profile::TI82_ASH, Profile::TI86),
                         [](const auto& info) { return profile_name(info.param); });

// The expression is a borrowed pointer, so its text must outlive the case. The expected value is
// an int rather than a bool because "and" and "or" can give other bytes, such as 7 for (6 or 3).
struct Case {
  const char* expression;
  int expected;
};

// The values are chosen in pairs: r is one above p and q, hi and lo are neighbours across a
// high-byte step, and k is 44 because $2C is the low byte of wk. A change to one of them changes
// the expected results below.
constexpr const char* kOperands =
    "byte x\nbyte y\nbyte big\nbyte zero\nbyte k\n"
    "word p\nword q\nword r\nword top\nword one\nword hi\nword lo\nword wk\n"
    "x = 3\ny = 5\nbig = 255\nzero = 0\nk = 44\n"
    "p = 0300\nq = 0300\nr = 0301\ntop = 65535\none = 0001\nhi = $0200\nlo = $01FF\n"
    "wk = $012C\n";

// One program computes every case into the bytes c0, c1, ...
void expect_cases(Profile profile, const std::vector<Case>& cases,
                  const std::string& operands = kOperands) {
  // The operands come first because the expressions use their variables. They must not declare
  // names such as c0 themselves, as those hold the results.
  std::string kiv = operands;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string r = "c" + std::to_string(i);
    // For case 0 of the byte test this adds "byte c0" and then "c0 = (5 > 3)".
    kiv += "byte " + r + "\n" + r + " = " + cases[i].expression + "\n";
  }
  auto run = compile_and_run(profile, kiv);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(run.byte("c" + std::to_string(i)), cases[i].expected) << cases[i].expression;
}

TEST_P(Comparison, Bytes) {
  // Pairs are tried both ways round and with equal operands, which tells strict from inclusive
  // comparison. The cases with big tell unsigned from signed: read as signed, 255 would be -1 and
  // (big > 1) would give 0.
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
  // 300 and 301 differ in the low byte only, so p against r needs the low bytes once the high ones
  // tie. For hi and lo the low bytes are 0 and 255, which alone would give the wrong answer.
  // Signed reading would turn top into -1 and fail (top > one).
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
  // Cutting the word down to a byte would show here: 0256 would become 0 and (big < 0256) would
  // give 0. The leading zeros of 0044 make a small constant a word, so that case compares equal
  // values of different sizes.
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
  // In bits, 110 and 011 give 010, which is 2, and or gives 111, which is 7. (4 and 2) is 0
  // although both sides are nonzero, unlike a logical and. Comparisons yield just 0 or 1, so
  // joining them bitwise still gives the logical result.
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

// Every comparison at the edges of both sizes, on every profile: bytes
// against bytes, words against words, and each size against the other (a
// byte is zero-extended, so 255 against 256 is a word comparison).
class ComparisonEdges : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(ComparisonEdges);

TEST_P(ComparisonEdges, EveryOperatorAtZeroOneAndTheSizeLimits) {
  // The host's own operators supply the expected results. Their unsigned parameters make 65535 the
  // largest value, not -1.
  const std::pair<const char*, std::function<bool(unsigned, unsigned)>> ops[] = {
      {"==", std::equal_to<>()},      {"!=", std::not_equal_to<>()}, {"<", std::less<>()},
      {"<=", std::less_equal<>()},    {">", std::greater<>()},       {">=", std::greater_equal<>()},
  };
  const unsigned bytes[] = {0, 1, 254, 255};
  // 254, 255 and 256 straddle the point where the low byte falls back to 0 and the high byte
  // becomes 1.
  const unsigned words[] = {0, 1, 254, 255, 256, 65535};
  std::string setup;
  for (unsigned i = 0; i < std::size(bytes); ++i)
    setup += "byte b" + std::to_string(i) + "\nb" + std::to_string(i) + " = " + std::to_string(bytes[i]) + "\n";
  for (unsigned i = 0; i < std::size(words); ++i)
    setup += "word w" + std::to_string(i) + "\nw" + std::to_string(i) + " = " + std::to_string(words[i]) + "\n";
  struct Operand {
    std::string name;
    unsigned value;
  };
  std::vector<Operand> byte_ops, word_ops;
  for (unsigned i = 0; i < std::size(bytes); ++i) byte_ops.push_back({"b" + std::to_string(i), bytes[i]});
  for (unsigned i = 0; i < std::size(words); ++i) word_ops.push_back({"w" + std::to_string(i), words[i]});
  // The four size pairings give 16 + 36 + 24 + 24 = 100 cases for each operator.
  const std::pair<const std::vector<Operand>*, const std::vector<Operand>*> sizes[] = {
      {&byte_ops, &byte_ops}, {&word_ops, &word_ops}, {&byte_ops, &word_ops}, {&word_ops, &byte_ops}};
  // Each operator gets a program of its own, so a profile compiles and runs six of them.
  for (const auto& [op, model] : ops) {
    SCOPED_TRACE(op);
    std::vector<Case> cases;
    // Owns the expression strings that the cases point to, and so must live until expect_cases
    // returns.
    std::vector<std::string> texts;
    for (const auto& [left, right] : sizes)
      for (const Operand& a : *left)
        for (const Operand& b : *right) {
          texts.push_back("(" + a.name + " " + op + " " + b.name + ")");
          // With b3 = 255 and w4 = 256, the operator "<=" gives the text "(b3 <= w4)" and the
          // expected value 1. The pointer stays null for now.
          cases.push_back({nullptr, model(a.value, b.value) ? 1 : 0});
        }
    // Pointers are taken only once texts has stopped growing, since a reallocation moves the
    // strings and can leave earlier c_str results dangling.
    for (size_t i = 0; i < cases.size(); ++i) cases[i].expression = texts[i].c_str();
    // Passing setup replaces kOperands, so just the b and w variables exist in these programs.
    expect_cases(GetParam(), cases, setup);
  }
}

}  // namespace
}  // namespace e2e
