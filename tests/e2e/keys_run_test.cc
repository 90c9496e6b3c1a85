// readkey, waitkey and transkey against scripted key scans.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"
#include "target_facts.h"

namespace e2e {
namespace {

// The key-scan lines differ between the shells and the TI-83/86 systems
// only; the three shells share theirs.
class Keys : public ::testing::TestWithParam<Profile> {};
INSTANTIATE_TEST_SUITE_P(ShellAndOs, Keys, ::testing::Values(Profile::TI85, Profile::TI83),
                         [](const auto& info) { return profile_name(info.param); });

RunOptions scripted(std::vector<uint8_t> keys) {
  RunOptions o;
  o.keys = std::move(keys);
  return o;
}

TEST_P(Keys, ReadkeyYieldsWhatOneScanReturns) {
  auto run = compile_and_run(GetParam(), "byte k\nbyte n\nk = (readkey)\nn = (readkey)\n",
                             scripted({0x09}));
  EXPECT_EQ(run.byte("k"), 0x09);
  EXPECT_EQ(run.byte("n"), 0);
}

// Inside parentheses the code is pushed; at the top of a line it stays in A.
TEST_P(Keys, WaitkeyWaitsThroughEmptyScans) {
  auto run = compile_and_run(GetParam(), "byte k\nbyte j\nk = (waitkey)\nwaitkey\nsta j\n",
                             scripted({0, 0, 0x1B, 0, 0, 0x2E}));
  EXPECT_EQ(run.byte("k"), 0x1B);
  EXPECT_EQ(run.byte("j"), 0x2E);
}

// The TI-83/86 wait loop enables interrupts before it halts, so a program
// that turned them off still wakes up.
TEST(KeysOs, WaitkeyWakesWithInterruptsTurnedOff) {
  for (Profile p : profiles_where(&TargetFacts::waitkey_enables_interrupts)) {
    auto run = compile_and_run(p, "byte k\n  DI\nk = (waitkey)\n", scripted({0, 0x22}));
    EXPECT_EQ(run.byte("k"), 0x22) << profile_name(p);
  }
}

// The tables follow each calculator's keyboard: the letters printed on the
// TI-85 and TI-86, or on the TI-82 and TI-83.
bool ti85_keyboard(Profile p) { return p == Profile::TI85 || p == Profile::TI86; }

struct TranskeyCase {
  const char* selector;
  const char* key;
  uint8_t expected;
};

TEST_P(Keys, TranskeyTranslatesThroughEachTable) {
  static const std::vector<TranskeyCase> ti85 = {
      {"upper", "$2E", 'A'},  {"upper", "$26", 'B'},    {"upper", "$19", 'Z'},
      {"upper", "$0A", 'X'},  {"upper", "$16", 'D'},    {"upper", "$11", ' '},
      {"upper", "$2A", '='},  {"upper", "$0F", 0},      {"upper", "1", 0x07},
      {"upper", "$38", 0},    {"lower", "$2E", 'a'},    {"lower", "$19", 'z'},
      {"number", "K_7", '7'}, {"number", "K_0", '0'},   {"number", "K_3", '3'},
      {"number", "K_DOT", '.'}, {"number", "K_PLUS", '+'}, {"number", "K_LEFTPAR", '('},
      {"number", "$2B", ','}, {"MYTAB", "2", 'r'},      // any other word names the table
  };
  static const std::vector<TranskeyCase> ti83 = {
      {"upper", "K_MATH", 'A'}, {"upper", "K_MATRIX", 'B'}, {"upper", "K_2", 'Z'},
      {"upper", "K_PLUS", '"'}, {"upper", "K_STO", 'X'},    {"upper", "K_0", ' '},
      {"upper", "K_SIGN", '?'}, {"upper", "K_DOT", ':'},    {"upper", "K_3", 0},
      {"upper", "K_CLEAR", 0},  {"upper", "1", 0x07},       {"upper", "K_DEL", 0},
      {"lower", "K_MATH", 'a'}, {"lower", "K_2", 'z'},      {"number", "K_7", '7'},
      {"number", "K_0", '0'},   {"number", "K_DOT", '.'},   {"number", "K_COMMA", ','},
      {"number", "K_LN", 0},    {"MYTAB", "2", 'r'},
  };
  const std::vector<TranskeyCase>& cases = ti85_keyboard(GetParam()) ? ti85 : ti83;
  std::string kiv;
  for (size_t i = 0; i < cases.size(); ++i) {
    std::string c = "c" + std::to_string(i);
    kiv += "byte " + c + "\n" + c + " = (transkey " + cases[i].selector + " " + cases[i].key +
           ")\n";
  }
  kiv += "  RET\nMYTAB:\n  .db 'q','r','s'\n";
  auto run = compile_and_run(GetParam(), kiv);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(run.byte("c" + std::to_string(i)), cases[i].expected)
        << "transkey " << cases[i].selector << " " << cases[i].key;
}

// A key that is popped, read through a pointer or taken from an element must
// not overwrite the table address on its way in.
TEST_P(Keys, TranskeyTakesAKeyFromAnyByteOperand) {
  auto run = compile_and_run(GetParam(),
                             "byte k\nbarray keys 2\nword p\nbyte a\nbyte b\nbyte c\nbyte d\n"
                             "k = $2D\nkeys[1] = $26\np = $8900\n^p = $19\n"
                             "a = (transkey upper (k + 1))\nb = (transkey upper keys[1])\n"
                             "c = (transkey upper ^p)\nd = (transkey lower (waitkey))\n",
                             scripted({0, 0x2E}));
  const bool ti85 = ti85_keyboard(GetParam());
  EXPECT_EQ(run.byte("a"), ti85 ? 'A' : 'D');  // $2E
  EXPECT_EQ(run.byte("b"), ti85 ? 'B' : 'E');  // $26
  EXPECT_EQ(run.byte("c"), ti85 ? 'Z' : ':');  // $19
  EXPECT_EQ(run.byte("d"), ti85 ? 'a' : 'd');
}

}  // namespace
}  // namespace e2e
