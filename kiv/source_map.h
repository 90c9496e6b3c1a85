// Which KIV source line each line of the compiler's output belongs to. A
// statement's lines follow its "; line N :" echo comment; an assembly line of
// the source is copied through as it is, just before the next statement's
// echo. The data section (runtime routines, constants) belongs to no line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiv::tool {

class SourceMap {
 public:
  SourceMap(std::string_view kiv_source, std::string_view asm_text);

  // The KIV line of asm line `asm_line` (both 1-based), 0 for none.
  int kiv_line(int asm_line) const;
  // The text of KIV line `line`, empty when there is none.
  const std::string& kiv_text(int line) const;

 private:
  std::vector<std::string> kiv_lines_;
  std::vector<int> of_asm_;  // by asm line - 1
};

}  // namespace kiv::tool
