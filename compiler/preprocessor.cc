#include "preprocessor.h"

#include <string>
#include <vector>

#include "dispatcher.h"
#include "expr/control.h"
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

void append_reversed(std::string& to, std::string_view text) { to.append(text.rbegin(), text.rend()); }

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

  // The scan moves from the right end to the left. Left of the cursor the line
  // is still as read; right of it, replacements included, it is kept reversed
  // in `tail`, so that a replacement costs the length of what it replaces and
  // never that of the line. A quote's partner is then searched in the text as
  // read, and the ")" that closes a "(" is the nearest one kept in `tail`.
  std::string tail;
  std::vector<std::size_t> closers;  // positions of ")" in tail, the nearest last
  std::string part;
  std::size_t p = line.size();
  while (p > 0) {
    --p;
    const char c = line[p];
    if (c == '"') {
      // A lone quote with no partner to its left is left as an ordinary character.
      const std::size_t q = p == 0 ? std::string_view::npos : line.rfind('"', p - 1);
      if (q != std::string_view::npos) {
        append_reversed(tail, string_constant(st, line.substr(q, p - q + 1)));
        p = q;
        continue;
      }
    } else if (c == '(' && !closers.empty()) {
      // A "(" with no ")" to its right is left as an ordinary character.
      const std::size_t r = closers.back();
      closers.pop_back();
      part.assign(tail.rbegin(), tail.rbegin() + static_cast<std::ptrdiff_t>(tail.size() - r - 1));
      tail.resize(r);
      append_reversed(tail, dispatch(st, part, false) == 'w' ? "word" : "byte");
      continue;
    }
    tail.push_back(c);
    if (c == ')') closers.push_back(tail.size() - 1);
  }
  dispatch(st, std::string(tail.rbegin(), tail.rend()), true);
}

}  // namespace kiv
