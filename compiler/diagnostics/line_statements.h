// The statements of a statement line as the dispatcher will receive them: the
// same right-to-left scan as the preprocessor, without translating anything.
#pragma once

#include <string_view>

#include "line_scan.h"

namespace kiv {

// Stands where a quoted text was, as the string label the preprocessor puts
// there would (it holds no quote, so the scan does not meet it again).
inline constexpr std::string_view kQuotedText = "STR#";

struct LineStatement {
  std::string_view text;  // lives for the call it is handed to only
  bool top;               // the rewritten line itself, not a parenthesised part
};

// Calls `each(const LineStatement&)` with the parenthesised parts in the
// order they are translated (each replaced by "byte" in what follows; the
// kind a part yields makes no difference to the checks), then with the
// rewritten line.
template <typename Each>
void for_each_statement(std::string_view line, ScanBuffers& buffers, Each&& each) {
  // Most lines hold neither: the scan would hand back the line as it is.
  if (find_any(line, kQuoteOrParenthesis) == std::string_view::npos) {
    each(LineStatement{line, true});
    return;
  }
  const std::string_view rest = scan_line(
      line, buffers, [](std::string_view) { return kQuotedText; },
      [&](std::string_view part) {
        each(LineStatement{part, false});
        return std::string_view("byte");
      });
  each(LineStatement{rest, true});
}

}  // namespace kiv
