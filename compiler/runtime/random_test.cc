/*
 * Checks the random-number statements on the shell targets, where get_rand sets up two seeds and
 * the routine, and on the system targets, where the commands are not recognised.
 */
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <string>

#include "test_util.h"

namespace kiv {
namespace {

using testing::kShells;
using testing::kSystems;
using testing::Lines;
using testing::translate;

// var_sys_rseed holds the address of the stored seed, not its value, so LD_HL_MHL must read
// through it before the working seed is set.
const Lines kGetRandCode = {
    "var_sys_rseed  =  GRAPH_MEM + 0", "  LD HL,Perm_sys_rseed", "  LD DE,(PROGRAM_ADDR)",
    "  ADD HL,DE",                      "  LD (var_sys_rseed),HL", "var_sys_seed  =  GRAPH_MEM + 2",
    "  LD HL,(var_sys_rseed)",          "  CALL LD_HL_MHL",        "  LD (var_sys_seed),HL"};

TEST(Random, GetRandDeclaresSeedsCopiesAndAppendsRoutineOnce) {
  for (Target target : kShells) {
    SCOPED_TRACE(profile_for(target).program);
    const auto t = translate(target, "get_rand\nget_rand");
    EXPECT_EQ(t.code, kGetRandCode);
    EXPECT_EQ(t.console, "");
    // Two lines for the stored seed, then the 18-line routine, whose blank first line puts its
    // label at index 3.
    ASSERT_EQ(t.data.size(), 2u + 18u);
    EXPECT_EQ(t.data[0], "Perm_sys_rseed:");
    EXPECT_EQ(t.data[1], "  .dw 10");
    EXPECT_EQ(t.data[3], "sys_random2:");
    EXPECT_EQ(t.data[18], "  LD (var_sys_seed),hl");
    EXPECT_EQ(t.data[19], "   ret");
  }
}

// r lands at offset 4, after the two seed words. In save_rand D takes the low byte and E the high
// one, so writing D first stores the word low byte first.
TEST(Random, RandAndSaveRand) {
  const auto t = translate(Target::TI82_ASH, "get_rand\nword r\nr = (rand)\nsave_rand");
  const Lines after_get_rand(t.code.begin() + kGetRandCode.size(), t.code.end());
  EXPECT_EQ(after_get_rand,
            (Lines{"var_r  =  GRAPH_MEM + 4", "  CALL_(sys_random2)", "  LD HL,(var_sys_seed)",
                   "  PUSH HL", "  POP HL", "  LD (var_r),HL", "  LD HL,(var_sys_seed)",
                   "  LD E,H", "  LD D,L", "  LD HL,var_sys_rseed", "  CALL LD_HL_MHL",
                   "  LD (HL),D", "  INC HL", "  LD (HL),E"}));
  EXPECT_EQ(t.console, "");
}

TEST(Random, RandAtTopReportsAndWritesNothing) {
  const auto t = translate(Target::TI85, "rand");
  EXPECT_TRUE(t.code.empty());
  EXPECT_EQ(t.console, "line 1, Error#3 - Invalid variable type.\n");
}

TEST(Random, AbsentFromTheOperatingSystemProfiles) {
  for (Target target : kSystems) {
    SCOPED_TRACE(profile_for(target).program);
    const auto t = translate(target, "get_rand\nr = (rand)\nsave_rand");
    EXPECT_TRUE(t.data.empty());
    // The first two messages must open the console text; the third is only searched for, so other
    // messages may come before it.
    EXPECT_EQ(t.console.find("line 1, Error#7 - Unrecongnized command.\n"
                             "line 2, Error#7 - Unrecongnized command.\n"),
              0u);
    EXPECT_NE(t.console.find("line 3, Error#7 - Unrecongnized command.\n"), std::string::npos);
    for (const std::string& l : t.code) EXPECT_EQ(l.find("sys_"), std::string::npos) << l;
  }
}

}  // namespace
}  // namespace kiv
