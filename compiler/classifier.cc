/*
 * Decides from a line's first and last characters whether it is a statement.
 */
#include "classifier.h"

#include "state.h"
#include "text.h"

namespace kiv {

bool is_statement_line(std::string_view line, CaseMode mode) {
  if (line.empty()) return false;
  const std::string_view t = trimmed_view(line);
  const char first = t.front();
  if (first == '*' || first == '^') return true;
  const bool small_letter = is_small_letter(first);
  const bool label_end = t.back() == ':';
  if (label_end) return false;
  // Outside Normal mode the test flips: `Cls` is a statement, `cls` is not.
  return mode == CaseMode::Normal ? small_letter : !small_letter;
}

}  // namespace kiv
