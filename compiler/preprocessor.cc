#include "preprocessor.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "classifier.h"
#include "dispatcher.h"
#include "expr/control.h"
#include "line_scan.h"
#include "state.h"
#include "text.h"
#include "vars/strings.h"

namespace kiv {

namespace {

void write_echo(State& st, std::string_view line) {
  char number[16];
  const auto end = std::to_chars(number, number + sizeof number, st.line_number).ptr;
  st.echo.assign("; line ");
  st.echo.append(number, end);
  st.echo.append(" :");
  st.echo.append(line);
  emit(st, st.echo);
}

}  // namespace

void preprocess(State& st, std::string_view line) {
  write_echo(st, line);
  if (equals_lower_cased(first_word_view(line), "while")) while_start(st, true);
  // Most lines hold neither: they go on as they are.
  if (find_any(line, kQuoteOrParenthesis) == std::string_view::npos) {
    dispatch(st, line, true);
    return;
  }

  const std::string_view rest = scan_line(
      line, st.scan, [&](std::string_view quoted) { return string_constant(st, quoted); },
      [&](std::string_view part) -> std::string_view {
        return dispatch(st, part, false) == 'w' ? "word" : "byte";
      });
  dispatch(st, rest, true);
}

int count_string_constants(std::string_view line, CaseMode mode) {
  if (!is_statement_line(line, mode)) return 0;
  // The scan pairs each quote, from the right, with the nearest one left of
  // it in the line as read; parentheses and replacements never change which.
  return static_cast<int>(std::count(line.begin(), line.end(), '"') / 2);
}

}  // namespace kiv
