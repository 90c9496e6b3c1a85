// "*", "/" and "mod" through the multiplication and division routines, and
// byte results that wrap: each case stores one parenthesised expression.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

namespace e2e {
namespace {

// Only the call lines differ, between the shells and the TI-83/TI-86.
class Arithmetic : public ::testing::TestWithParam<Profile> {};
INSTANTIATE_TEST_SUITE_P(ShellAndTi83, Arithmetic,
                         ::testing::Values(Profile::TI82_OSHELL, Profile::TI83),
                         [](const auto& info) { return profile_name(info.param); });

struct Case {
  std::string expression;
  bool word_result;  // stored into a word variable, else a byte
  unsigned expected;
};

constexpr const char* kOperands =
    "byte a\nbyte b\nbyte h\nbyte s\nword w\nword v\n"
    "a = 20\nb = 20\nh = 100\ns = 7\nw = 60000\nv = 7\n";

// One program computes every case into r0, r1, ...
RunResult run_cases(Profile profile, const std::vector<Case>& cases) {
  std::string kiv = kOperands;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string r = "r" + std::to_string(i);
    kiv += std::string(cases[i].word_result ? "word " : "byte ") + r + "\n" + r + " = " +
           cases[i].expression + "\n";
  }
  return compile_and_run(profile, kiv);
}

void expect_cases(const RunResult& run, const std::vector<Case>& cases) {
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string r = "r" + std::to_string(i);
    const unsigned got = cases[i].word_result ? run.word(r) : run.byte(r);
    EXPECT_EQ(got, cases[i].expected) << cases[i].expression;
  }
}

TEST_P(Arithmetic, ByteResults) {
  const std::vector<Case> cases = {
      {"(250 + 10)", false, 4},  {"(3 - 5)", false, 254},     {"(a * b)", false, 144},
      {"(a * b)", true, 144},  // only the low byte is the result
      {"(100 / 7)", false, 14},  {"(100 mod 7)", false, 2},   {"(h / s)", false, 14},
      {"(h mod s)", false, 2},   {"(5 / 9)", false, 0},       {"(5 mod 9)", false, 5},
      {"(255 / 1)", false, 255}, {"(255 mod 255)", false, 0},
  };
  auto run = run_cases(GetParam(), cases);
  expect_cases(run, cases);
}

// A zero divisor gives 0 for both the quotient and the remainder.
TEST_P(Arithmetic, DivisionByZeroGivesZero) {
  const std::vector<Case> cases = {
      {"(7 / 0)", false, 0}, {"(7 mod 0)", false, 0}, {"(h / 0)", false, 0},
      {"(w / 0)", true, 0},  {"(w mod 0)", true, 0},  {"(w / (s - 7))", true, 0},
  };
  auto run = run_cases(GetParam(), cases);
  expect_cases(run, cases);
}

TEST_P(Arithmetic, WordResults) {
  const std::vector<Case> cases = {
      {"(w / v)", true, 60000 / 7},
      {"(w mod v)", true, 60000 % 7},
      {"(w * 2)", true, (60000 * 2) & 0xFFFF},
      {"(a * 1000)", true, 20000},
      {"(1000 * 0300)", true, (1000 * 300) & 0xFFFF},
      {"(65535 / 0256)", true, 255},
      {"(65535 mod 0256)", true, 255},
      {"(50000 / 0300)", true, 50000 / 300},
      {"(50000 mod 0300)", true, 50000 % 300},
      {"(65535 / 65535)", true, 1},
      {"(65534 mod 65535)", true, 65534},
      {"(40000 / 20000)", true, 2},
      {"(0000 / v)", true, 0},
      {"(65535 / 40000)", true, 1},
      {"(65535 mod 40000)", true, 25535},
      {"(65535 * 3)", true, (65535 * 3) & 0xFFFF},
      {"(3 * 65535)", true, (65535 * 3) & 0xFFFF},
      {"(0257 * 0255)", true, 65535},
  };
  auto run = run_cases(GetParam(), cases);
  expect_cases(run, cases);
}

// Operands the compiler cannot know, over each way through the routines:
// a divisor of 0, of a byte and of a word (with a remainder of 32768 and
// more), a dividend of a byte and of a word; a factor of a byte on either
// side, and two word factors.
TEST_P(Arithmetic, WordVariables) {
  struct Pair {
    unsigned x, y;
  };
  const std::vector<Pair> pairs = {
      {0, 0},       {65535, 0},     {200, 7},       {255, 255},   {254, 255},   {60000, 7},
      {65535, 1},   {65535, 255},   {1000, 256},    {65535, 256}, {65535, 32769},
      {65535, 40000}, {65000, 33000}, {32768, 32767}, {40000, 65535}, {65535, 65535},
      {3, 20000},   {20000, 3},     {300, 500},     {0x1234, 0x0101},
  };
  std::vector<Case> cases;
  std::string kiv = kOperands;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::string x = "x" + std::to_string(i), y = "y" + std::to_string(i);
    kiv += "word " + x + "\nword " + y + "\n" + x + " = " + std::to_string(pairs[i].x) + "\n" + y +
           " = " + std::to_string(pairs[i].y) + "\n";
    const unsigned a = pairs[i].x, b = pairs[i].y;
    cases.push_back({"(" + x + " / " + y + ")", true, b ? a / b : 0});
    cases.push_back({"(" + x + " mod " + y + ")", true, b ? a % b : 0});
    cases.push_back({"(" + x + " * " + y + ")", true, (a * b) & 0xFFFF});
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string r = "r" + std::to_string(i);
    kiv += "word " + r + "\n" + r + " = " + cases[i].expression + "\n";
  }
  expect_cases(compile_and_run(GetParam(), kiv), cases);
}

// The left part is on top of the stack and must be the dividend.
TEST_P(Arithmetic, StackedOperands) {
  const std::vector<Case> cases = {
      {"((h + 0) / (s + 0))", false, 14},
      {"((h + 0) mod (s + 0))", false, 2},
      {"((w + 0) / (v + 0))", true, 60000 / 7},
      {"((w + 0) mod (v + 0))", true, 60000 % 7},
      {"((h + 0) / 7)", false, 14},
      {"(100 / (s + 0))", false, 14},
      {"((w - 0) mod 7)", true, 60000 % 7},
      {"(60000 mod (v - 0))", true, 60000 % 7},
      {"((a + 0) * (b + 1))", false, (20 * 21) & 0xFF},
      {"(((h + 0) / (s + 0)) * ((h + 0) mod (s + 0)))", false, 28},
      {"((h - (s * 2)) / ((s + 0) mod 4))", false, (100 - 14) / 3},
  };
  auto run = run_cases(GetParam(), cases);
  expect_cases(run, cases);
}

}  // namespace
}  // namespace e2e
