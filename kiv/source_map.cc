#include "source_map.h"

namespace kiv::tool {

SourceMap::SourceMap(std::string_view kiv_source, std::vector<int> kiv_lines)
    : of_asm_(std::move(kiv_lines)) {
  size_t start = 0;
  while (start < kiv_source.size()) {
    size_t end = kiv_source.find('\n', start);
    if (end == std::string_view::npos) end = kiv_source.size();
    std::string line(kiv_source.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    kiv_lines_.push_back(std::move(line));
    start = end + 1;
  }
}

int SourceMap::kiv_line(int asm_line) const {
  if (asm_line < 1 || static_cast<size_t>(asm_line) > of_asm_.size()) return 0;
  return of_asm_[asm_line - 1];
}

const std::string& SourceMap::kiv_text(int line) const {
  static const std::string kNone;
  if (line < 1 || static_cast<size_t>(line) > kiv_lines_.size()) return kNone;
  return kiv_lines_[line - 1];
}

}  // namespace kiv::tool
