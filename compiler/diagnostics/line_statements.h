// The statements of a statement line as the dispatcher will receive them: the
// same right-to-left scan as the preprocessor, without translating anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiv {

// Stands where a quoted text was, as the string label the preprocessor puts
// there would (it holds no quote, so the scan does not meet it again).
inline constexpr std::string_view kQuotedText = "STR#";

struct LineStatement {
  std::string text;
  bool top;  // the rewritten line itself, not a parenthesised part
};

// The parenthesised parts in the order they are translated (each replaced by
// "byte" in what follows; the kind a part yields makes no difference to the
// checks), then the rewritten line.
std::vector<LineStatement> statements_of(std::string_view line);

}  // namespace kiv
