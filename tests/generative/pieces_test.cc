// Generated programs compiled in pieces on threads give what one thread
// gives, byte for byte. Several programs run together make sources of a few
// hundred lines, and pieces of a few lines cut them everywhere.
#include <gtest/gtest.h>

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

TEST_P(PiecesOfGeneratedPrograms, GiveTheOutputOfOneThread) {
  std::size_t kept_relative = 0;
  for (int n = 0; n < 10; ++n) {
    // Three programs in a row: later ones see the variables of earlier ones
    // declared again, as a long program would.
    const std::uint64_t seed = 5000 + 100 * GetParam() + 3 * n;
    std::string source;
    for (std::uint64_t s = seed; s < seed + 3; ++s) source += generate_program(s).source;
    const kiv::CaseMode mode =
        generate_program(seed).inverted_case ? kiv::CaseMode::Inverted : kiv::CaseMode::Normal;
    for (kiv::Target target : kTargets) {
      const kiv::CompileResult one = kiv::compile_source(target, source, mode);
      for (const kiv::ParallelPlan& plan : kPlans) {
        kiv::ParallelStats stats;
        const kiv::CompileResult pieces =
            kiv::compile_source_in_pieces(target, source, plan, mode, &stats);
        kept_relative += stats.kept_relative;
        ASSERT_EQ(pieces.lines, one.lines) << "seeds " << seed << " to " << seed + 2 << " on "
                                           << kiv::profile_for(target).program << ", pieces of "
                                           << plan.piece_lines << ":\n" << source;
        ASSERT_EQ(pieces.console, one.console) << "seed " << seed;
        ASSERT_EQ(pieces.diagnostics, one.diagnostics) << "seed " << seed;
      }
    }
  }
  EXPECT_GT(kept_relative, 0u);
}

}  // namespace
}  // namespace generative
