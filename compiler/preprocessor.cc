#include "preprocessor.h"

#include <string>

#include "dispatcher.h"
#include "expr/control.h"
#include "line_scan.h"
#include "state.h"
#include "text.h"
#include "vars/strings.h"

namespace kiv {

namespace {

void write_echo(State& st, std::string_view line) {
  std::string echo = "; line " + std::to_string(st.line_number) + " :";
  echo.append(line);
  emit(st, echo);
}

// The first word, lower-cased, is "while" (as first_word_lower() would say,
// without copying the line).
bool starts_with_while(std::string_view line) {
  std::size_t i = 0;
  while (line.size() - i > 1 && line[i] == ' ') ++i;
  const std::string_view word = line.substr(i, line.find(' ', i) - i);
  if (word.size() != 5) return false;
  for (std::size_t k = 0; k < 5; ++k)
    if ((word[k] >= 'A' && word[k] <= 'Z' ? word[k] - 'A' + 'a' : word[k]) != "while"[k]) return false;
  return true;
}

}  // namespace

void preprocess(State& st, std::string_view line) {
  write_echo(st, line);
  if (starts_with_while(line)) while_statement(st, rest_after_first_word(line), true);
  // Most lines hold neither: they go on as they are.
  if (line.find_first_of("\"(") == std::string_view::npos) {
    dispatch(st, line, true);
    return;
  }

  const std::string rest = scan_line(
      line, [&](std::string_view quoted) { return string_constant(st, quoted); },
      [&](std::string_view part) -> std::string_view {
        return dispatch(st, part, false) == 'w' ? "word" : "byte";
      });
  dispatch(st, rest, true);
}

}  // namespace kiv
