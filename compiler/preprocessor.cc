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

}  // namespace

void preprocess(State& st, std::string_view line) {
  write_echo(st, line);
  if (first_word_lower(line) == "while") while_statement(st, rest_after_first_word(line), true);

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
