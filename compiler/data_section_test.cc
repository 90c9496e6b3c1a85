/*
 * Checks that a runtime routine enters the data section once, however often it is asked for, and
 * that plain data appended in between keeps its place after it.
 */
#include "data_section.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv {
namespace {

constexpr std::string_view kBlock[] = {"a:", "  ld a,1", "  ret"};

TEST(DataSection, AppendOnceAppendsABlockOnlyTheFirstTime) {
  DataSection d;
  d.append_once(Flag::Ade, kBlock);
  d.append("STR0:");
  d.append_once(Flag::Ade, kBlock);
  EXPECT_EQ(d.lines, (std::vector<std::string>{"a:", "  ld a,1", "  ret", "STR0:"}));
  EXPECT_TRUE(d.has(Flag::Ade));
  EXPECT_FALSE(d.has(Flag::Link));
}

}  // namespace
}  // namespace kiv
