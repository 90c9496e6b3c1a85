// Generated programs compiled in pieces on threads give what one thread
// gives, byte for byte. Several programs run together make sources of a few
// hundred lines, and pieces of a few lines cut them everywhere.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "compile.h"
#include "generator.h"
#include "parallel.h"

namespace generative {
namespace {

constexpr kiv::Target kTargets[] = {kiv::Target::TI85, kiv::Target::TI82_OSHELL,
                                    kiv::Target::TI82_ASH, kiv::Target::TI83, kiv::Target::TI86};
constexpr kiv::ParallelPlan plan(unsigned threads, std::size_t piece_lines) {
  return {.threads = threads, .piece_lines = piece_lines, .pieces_per_thread = 2,
          .lines_alone = 0};
}
constexpr kiv::ParallelPlan kPlans[] = {plan(3, 2), plan(4, 5), plan(8, 3)};

class PiecesOfGeneratedPrograms : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Shards, PiecesOfGeneratedPrograms, ::testing::Range(0, 4));

// Compiles three generated programs in a row (later ones declare the
// variables of earlier ones again, as a long program would) on one thread
// and in pieces; returns the pieces kept from a relative start.
std::size_t expect_same_in_pieces(std::uint64_t seed) {
  std::size_t kept_relative = 0;
  std::string source;
  for (std::uint64_t s = seed; s < seed + 3; ++s) source += generate_program(s).source;
  const kiv::CaseMode mode =
      generate_program(seed).inverted_case ? kiv::CaseMode::Inverted : kiv::CaseMode::Normal;
  for (kiv::Target target : kTargets) {
    const kiv::CompileResult one = kiv::compile_source(target, source, mode);
    for (const kiv::ParallelPlan& plan : kPlans) {
      kiv::ParallelStats stats;
      const kiv::CompileResult pieces = kiv::compile_source_in_pieces(target, source, plan, mode, &stats);
      kept_relative += stats.kept_relative;
      const bool same = pieces.lines == one.lines && pieces.console == one.console &&
                        pieces.diagnostics == one.diagnostics;
      EXPECT_TRUE(same) << "seeds " << seed << " to " << seed + 2 << " on "
                        << kiv::profile_for(target).program << ", pieces of " << plan.piece_lines
                        << " on " << plan.threads << " threads:\n" << source;
      if (!same) return kept_relative;
    }
  }
  return kept_relative;
}

TEST_P(PiecesOfGeneratedPrograms, GiveTheOutputOfOneThread) {
  std::size_t kept_relative = 0;
  for (int n = 0; n < 10 && !HasFailure(); ++n)
    kept_relative += expect_same_in_pieces(5000 + 100 * GetParam() + 3 * n);
  EXPECT_GT(kept_relative, 0u);
}

TEST(PiecesOfGeneratedPrograms, RandomSeeds) {
  const char* seconds = std::getenv("KIV_SOAK_SECONDS");
  if (!seconds) GTEST_SKIP() << "set KIV_SOAK_SECONDS to run random seeds";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::atol(seconds));
  std::mt19937_64 pick(std::random_device{}());
  int sources = 0;
  while (std::chrono::steady_clock::now() < until && !HasFailure()) {
    expect_same_in_pieces(pick());
    ++sources;
  }
  std::cout << sources << " random sources in pieces\n";
}

}  // namespace
}  // namespace generative
