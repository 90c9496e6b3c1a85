// get_rand, rand and save_rand: the generator's sequence, and the stored
// seed that the program carries from one run to the next.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"

namespace e2e {
namespace {

// The statements exist on the shell profiles only.
class Random : public ::testing::TestWithParam<Profile> {};
INSTANTIATE_TEST_SUITE_P(Shells, Random,
                         ::testing::Values(Profile::TI85, Profile::TI82_OSHELL, Profile::TI82_ASH),
                         [](const auto& info) { return profile_name(info.param); });

constexpr const char* kThreeValues =
    "word a\nword b\nword c\nget_rand\na = (rand)\nb = (rand)\nc = (rand)\n";

TEST_P(Random, StoredSeedTenGivesTheKnownSequence) {
  auto run = compile_and_run(GetParam(), kThreeValues);
  EXPECT_EQ(run.word("a"), 29797);
  EXPECT_EQ(run.word("b"), 5952);
  EXPECT_EQ(run.word("c"), 11797);
  EXPECT_EQ(run.word("sys_seed"), 11797);
  // Without save_rand the program keeps its stored seed.
  EXPECT_EQ(run.mem_word(run.address("Perm_sys_rseed")), 10);
}

// Only the first get_rand loads the working seed; a second one must not
// restart the sequence.
TEST_P(Random, SecondGetRandDoesNotRestart) {
  auto run = compile_and_run(GetParam(),
                             "word a\nword b\nget_rand\na = (rand)\nget_rand\nb = (rand)\n");
  EXPECT_EQ(run.word("a"), 29797);
  EXPECT_EQ(run.word("b"), 5952);
}

// The step is a 16-bit rotation left by three bits plus $7415, dropping the
// carry: the cases pick seeds whose top bits or sum test both.
TEST_P(Random, StepRotatesAndAddsWithinSixteenBits) {
  const struct {
    const char* seed;
    uint16_t next;
  } cases[] = {
      {"0", 0x7415},      {"65535", 0x7414},  // $FFFF rotates to itself; the sum wraps
      {"$8000", 0x7419},  {"$E000", 0x741C},  // the top bits come round to the bottom
      {"$1234", 0x05B5},                      // $91A0 + $7415 carries out of bit 15
  };
  std::string kiv = "get_rand\n";
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string r = "r" + std::to_string(i);
    kiv += "word " + r + "\nsys_seed = " + cases[i].seed + "\n" + r + " = (rand)\n";
  }
  auto run = compile_and_run(GetParam(), kiv);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(run.word("r" + std::to_string(i)), cases[i].next) << "seed " << cases[i].seed;
}

// save_rand writes the working seed into the program's own cell; a program
// file carrying that cell starts its next run where the last one stopped.
TEST_P(Random, SavedSeedContinuesTheSequenceOnTheNextRun) {
  const std::string kiv = "word a\nget_rand\na = (rand)\nsave_rand\n";
  auto first = compile_and_run(GetParam(), kiv);
  const uint16_t cell = first.address("Perm_sys_rseed");
  ASSERT_EQ(first.mem_word(cell), 29797);

  Assembly saved = first.assembly();
  const size_t at = saved.symbol("Perm_sys_rseed")->value - saved.origin;
  saved.image[at] = first.mem(cell);
  saved.image[at + 1] = first.mem(static_cast<uint16_t>(cell + 1));
  auto second = run_assembly(saved);
  ASSERT_TRUE(second.ok()) << second.error();
  EXPECT_EQ(second.word("a"), 5952);
  EXPECT_EQ(second.mem_word(cell), 5952);
}

// The shells keep the stored seed's sequence whatever R holds.
TEST_P(Random, TheSeedOfTheRunDoesNotChangeTheSequence) {
  RunOptions options;
  options.seed = 12345;
  auto run = compile_and_run(GetParam(), kThreeValues, options);
  EXPECT_EQ(run.word("a"), 29797);
}

// On the TI-83 and TI-86 get_rand mixes the refresh register R into the
// stored seed: the same seed of the run gives the same numbers, other seeds
// other numbers, and the numbers cover their range.
class SystemRandom : public ::testing::TestWithParam<Profile> {};
INSTANTIATE_TEST_SUITE_P(Systems, SystemRandom, ::testing::Values(Profile::TI83, Profile::TI86),
                         [](const auto& info) { return profile_name(info.param); });

constexpr const char* kDice =
    "barray d 40\nbyte i\nword r\nget_rand\n"
    "for i = 0 to 39\n  r = (rand)\n  d[i] = (r mod 6)\nnext\n";

std::vector<int> dice(Profile p, uint32_t seed) {
  RunOptions options;
  options.seed = seed;
  auto run = compile_and_run(p, kDice, options);
  std::vector<int> out;
  for (int i = 0; i < 40; ++i) out.push_back(run.byte_element("d", i));
  return out;
}

TEST_P(SystemRandom, ASeedRepeatsItsSequenceAndAnotherSeedDoesNot) {
  const std::vector<int> first = dice(GetParam(), 1);
  EXPECT_EQ(dice(GetParam(), 1), first);
  int differ = 0;
  for (uint32_t seed : {2u, 3u, 1000u}) differ += dice(GetParam(), seed) != first;
  EXPECT_EQ(differ, 3);
}

TEST_P(SystemRandom, ValuesStayInTheirRangeAndCoverIt) {
  std::set<int> seen;
  for (uint32_t seed : {5u, 6u})
    for (int v : dice(GetParam(), seed)) {
      EXPECT_LT(v, 6);
      seen.insert(v);
    }
  EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
}  // namespace e2e
