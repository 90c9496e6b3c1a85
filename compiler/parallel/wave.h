// The lines of a wave, as they come, with what its cuts and its pieces'
// first STR numbers need.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "state.h"

namespace kiv::parallel {

// +1 for a line that opens a block, -1 for one that closes it, by its first
// word: a cheap reading, only to place the cuts where no block is likely
// open.
int block_step(std::string_view line);

struct Wave {
  std::string text;                 // the lines, each with its LF
  std::vector<std::size_t> ends;    // where each line ends in text
  std::vector<int> depth{0};        // blocks open before each line (block_step)
  std::vector<int> strings{0};      // string constants made before each line
  bool has_mark_bytes = false;      // a line holds kMarkStart or kMarkEnd

  std::size_t size() const { return ends.size(); }
  std::string_view line(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends[i - 1] + 1;
    return std::string_view(text).substr(begin, ends[i] - begin);
  }
  void add(std::string_view line, CaseMode mode);
  void clear();
};

}  // namespace kiv::parallel
