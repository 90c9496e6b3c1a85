// Generated programs on every profile that has their statements, compared
// with the model. A fixed set of seeds runs in the suite, in shards so that
// ctest spreads them over the cores; KIV_SOAK_SECONDS=<n> adds a run of
// random seeds for n seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>

#include "seeds.h"

namespace generative {
namespace {

constexpr int kShards = 16;
constexpr int kSeedsPerShard = 40;

void expect_matches(const SeedResult& r) {
  ASSERT_TRUE(r.outcome.valid()) << "seed " << r.seed << " gave a program the model does not take:\n"
                                 << r.outcome.report() << r.program;
  if (!r.outcome.matches())
    ADD_FAILURE() << "seed " << r.seed << " mismatches:\n" << r.outcome.report() << r.program
                  << shrunk_report(r);
}

class FixedSeeds : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Shards, FixedSeeds, ::testing::Range(0, kShards));

TEST_P(FixedSeeds, MatchTheModel) {
  for (int i = 0; i < kSeedsPerShard; ++i) expect_matches(check_seed(GetParam() * kSeedsPerShard + i));
}

TEST(Generator, IsDeterministicPerSeed) {
  EXPECT_EQ(generate_program(7).source, generate_program(7).source);
  EXPECT_NE(generate_program(7).source, generate_program(8).source);
}

TEST(Soak, RandomSeeds) {
  const char* seconds = std::getenv("KIV_SOAK_SECONDS");
  if (!seconds) GTEST_SKIP() << "set KIV_SOAK_SECONDS to run random seeds";
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::atol(seconds));
  std::mt19937_64 pick(std::random_device{}());
  int programs = 0;
  while (std::chrono::steady_clock::now() < until && !HasFailure()) {
    expect_matches(check_seed(pick()));
    ++programs;
  }
  std::cout << programs << " random programs\n";
}

}  // namespace
}  // namespace generative
