/*
 * Looks up the KIV line of an asm line and the text of a KIV line, turning 1-based numbers into
 * vector indexes and answering 0 or an empty text when out of range.
 */
#include "source_map.h"

#include "line_ends.h"

namespace kiv::tool {

SourceMap::SourceMap(std::string_view kiv_source, std::vector<int> kiv_lines)
    : of_asm_(std::move(kiv_lines)) {
  files::for_each_line_of(kiv_source, [&](std::string_view line) { kiv_lines_.emplace_back(line); });
}

int SourceMap::kiv_line(int asm_line) const {
  if (asm_line < 1 || static_cast<size_t>(asm_line) > of_asm_.size()) return 0;
  return of_asm_[asm_line - 1];
}

const std::string& SourceMap::kiv_text(int line) const {
  // Static because the caller gets a reference, which must outlive the call.
  static const std::string kNone;
  if (line < 1 || static_cast<size_t>(line) > kiv_lines_.size()) return kNone;
  return kiv_lines_[line - 1];
}

}  // namespace kiv::tool
