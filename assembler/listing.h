// Reads the listing GNU as writes with -aln: which address each source line
// of the assembled text begins at.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kiv::as {

struct ListedLine {
  int line = 0;           // 1-based line of the assembled file
  uint16_t address = 0;   // its first byte
};

// Lines that made bytes, once each, in listing order. A line whose bytes fill
// several listing rows is listed once, at its first row.
std::vector<ListedLine> parse_listing(std::string_view listing);

}  // namespace kiv::as
