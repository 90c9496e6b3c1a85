/*
 * Tests the data section's once-only append and the per-target resolution of a block. The
 * block_for tests share one three-line table, small enough that each expected result is written
 * out in full.
 */
#include "data_section.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>


namespace kiv {
namespace {

using Views = std::vector<std::string_view>;

constexpr std::string_view kBlock[] = {"a:", "  ld a,1", "  ret"};

TEST(DataSection, AppendOnceAppendsABlockOnlyTheFirstTime) {
  DataSection d;
  d.append_once(Flag::Ade, kBlock);
  d.append("STR0:");
  // The string line in between shows that the flag, not the position, stops the second copy.
  d.append_once(Flag::Ade, kBlock);
  EXPECT_EQ(d.lines, (std::vector<std::string>{"a:", "  ld a,1", "  ret", "STR0:"}));
  EXPECT_TRUE(d.has(Flag::Ade));
  EXPECT_FALSE(d.has(Flag::Link));
}

TEST(DataSection, OverridesAndInsertsApplyToTheirTargetsOnly) {
  constexpr LineOverride overrides[] = {{1, kTi82Targets, "  ld a,1", "  ld a,2"}};
  // Both positions refer to the three-line table: for TI86 "pop hl" goes before "  ret" first,
  // then "push hl" before "  ld a,1", which leaves the earlier position valid.
  constexpr LineInsert inserts[] = {{1, {Target::TI86}, "  push hl"}, {2, {Target::TI86}, "  pop hl"}};
  EXPECT_EQ(block_for(Target::TI85, kBlock, overrides, inserts), (Views{"a:", "  ld a,1", "  ret"}));
  EXPECT_EQ(block_for(Target::TI82_ASH, kBlock, overrides, inserts),
            (Views{"a:", "  ld a,2", "  ret"}));
  // Insert positions count in the table as it stands.
  EXPECT_EQ(block_for(Target::TI86, kBlock, overrides, inserts),
            (Views{"a:", "  push hl", "  ld a,1", "  pop hl", "  ret"}));
}

// Each faulty entry names TI83 alone, yet the loop expects the throw for every target.
TEST(DataSection, AFaultyOverrideOrInsertIsAnErrorOnEveryTarget) {
  const LineOverride past_end[] = {{3, {Target::TI83}, "", "x"}};
  const LineOverride wrong_line[] = {{2, {Target::TI83}, "  ld a,1", "x"}};
  const LineInsert out_of_order[] = {{2, {Target::TI83}, "x"}, {1, {Target::TI83}, "y"}};
  // Position 3 would still be accepted as the end of the block; 4 is the first one refused.
  const LineInsert past_end_insert[] = {{4, {Target::TI83}, "x"}};
  for (Target t : kTargets) {
    EXPECT_THROW(block_for(t, kBlock, past_end), std::logic_error);
    EXPECT_THROW(block_for(t, kBlock, wrong_line), std::logic_error);
    EXPECT_THROW(block_for(t, kBlock, {}, out_of_order), std::logic_error);
    EXPECT_THROW(block_for(t, kBlock, {}, past_end_insert), std::logic_error);
  }
}

}  // namespace
}  // namespace kiv
