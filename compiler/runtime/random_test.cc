/*
 * Checks the assembly lines that the random statements produce, comparing them with expected ones
 * in order. A short source is translated for one target, and the tests inspect the code lines,
 * data lines and console text that come back. The shells share one expected get_rand sequence,
 * while the systems are held to the extra seed mixing and to the shells' own routine.
 */
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "test_util.h"

namespace kiv {
namespace {

using testing::kShells;
using testing::kSystems;
using testing::Lines;
using testing::translate;

// With nothing declared earlier, the two seed cells take offsets 0 and 2, two bytes each, so the
// next word variable lands at 4, as RandAndSaveRand expects.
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
    // The stored seed starts at 10; the routine follows it, once.
    ASSERT_GE(t.data.size(), 2u);
    EXPECT_EQ(t.data[0], "Perm_sys_rseed:");
    EXPECT_EQ(t.data[1], "  .dw 10");
    EXPECT_EQ(std::count(t.data.begin(), t.data.end(), "sys_random2:"), 1);
    // A second get_rand must add nothing at all to the data section, not only no second label.
    EXPECT_EQ(t.data, translate(target, "get_rand").data);
  }
}

// The data section from the routine's label on.
Lines routine_of(const Lines& data) {
  return Lines(std::find(data.begin(), data.end(), "sys_random2:"), data.end());
}

TEST(Random, RandAndSaveRand) {
  const auto t = translate(Target::TI82_ASH, "get_rand\nword r\nr = (rand)\nsave_rand");
  const Lines after_get_rand(t.code.begin() + kGetRandCode.size(), t.code.end());
  // save_rand writes the working seed back a byte at a time: L goes through D to the lower address
  // and H through E to the next, the low-byte-first order in which .dw laid the seed down.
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

// On the TI-83 and TI-86 the refresh register R is mixed into the seed
// between the stored seed's load and the working seed's store, so that two
// runs differ; the routine is the shells' own.
TEST(Random, SystemsMixTheRefreshRegisterIntoTheSeed) {
  const Lines mix = {"  LD A,R", "  XOR L", "  LD L,A", "  LD A,R", "  XOR H", "  LD H,A"};
  const Lines shell = translate(Target::TI85, "get_rand").data;
  for (Target target : kSystems) {
    SCOPED_TRACE(profile_for(target).program);
    const auto t = translate(target, "get_rand\nword r\nr = (rand)\nsave_rand");
    EXPECT_EQ(t.console, "");
    const auto at = std::search(t.code.begin(), t.code.end(), mix.begin(), mix.end());
    ASSERT_NE(at, t.code.end());
    EXPECT_EQ(*(at + static_cast<std::ptrdiff_t>(mix.size())), "  LD (var_sys_seed),HL");
    EXPECT_NE(std::find(t.code.begin(), t.code.end(), "  CALL sys_random2"), t.code.end());
    // Two missing routines would compare as equal empty lists, so emptiness is ruled out first.
    EXPECT_FALSE(routine_of(t.data).empty());
    EXPECT_EQ(routine_of(t.data), routine_of(shell));
  }
  const Lines code = translate(Target::TI85, "get_rand").code;
  EXPECT_EQ(std::search(code.begin(), code.end(), mix.begin(), mix.end()), code.end());
}

}  // namespace
}  // namespace kiv
