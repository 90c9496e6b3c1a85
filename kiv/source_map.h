// Which KIV source line each line of the compiler's output belongs to, as
// the compiler recorded it while writing: a statement's lines, and an
// assembly line of the source copied through, belong to their own line;
// the header and the data section (runtime routines, constants) to none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiv::tool {

class SourceMap {
 public:
  // `kiv_lines`: by asm line (from 0), its KIV line or 0.
  SourceMap(std::string_view kiv_source, std::vector<int> kiv_lines);

  // The KIV line of asm line `asm_line` (both 1-based), 0 for none.
  int kiv_line(int asm_line) const;
  // The text of KIV line `line`, empty when there is none.
  const std::string& kiv_text(int line) const;
  int kiv_line_count() const { return static_cast<int>(kiv_lines_.size()); }

 private:
  std::vector<std::string> kiv_lines_;
  std::vector<int> of_asm_;  // by asm line - 1
};

}  // namespace kiv::tool
