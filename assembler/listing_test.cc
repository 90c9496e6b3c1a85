/*
 * Checks parse_listing on one hand-written listing that mixes continuation rows, a row without an
 * address and a line number that jumps.
 */
#include "listing.h"

#include <gtest/gtest.h>

namespace kiv::as {
namespace {

TEST(Listing, FirstRowOfEachLineThatMadeBytes) {
  const char* listing =
      "   1 0000 00 00 00 00 \t .org 0x10\n"
      "   1      00 00 00 00 \n"
      "   2 0010 3E 05       \tstart: LD A,5\n"
      "   3                 \t x = 3\n"
      "   4 0012 01 02 03 04 \t  .db 1,2,3,4,5\n"
      "   4      05 \n"
      "  12 9327 C9          \t  RET\n";
  std::vector<ListedLine> lines = parse_listing(listing);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].line, 2);
  EXPECT_EQ(lines[1].address, 0x10);
  EXPECT_EQ(lines[2].line, 4);
  EXPECT_EQ(lines[2].address, 0x12);
  EXPECT_EQ(lines[3].line, 12);
  EXPECT_EQ(lines[3].address, 0x9327);
}

}  // namespace
}  // namespace kiv::as
