/*
 * Collects statements through scan_line's callbacks: each part is stored as it is met, and the
 * finished line is added last as the top one.
 */
#include "diagnostics/line_statements.h"

#include "line_scan.h"

namespace kiv {

std::vector<LineStatement> statements_of(std::string_view line) {
  std::vector<LineStatement> statements;
  std::string rest = scan_line(
      line, [](std::string_view) { return kQuotedText; },
      [&](std::string_view part) {
        statements.push_back({std::string(part), false});
        return std::string_view("byte");
      });
  statements.push_back({std::move(rest), true});
  return statements;
}

}  // namespace kiv
