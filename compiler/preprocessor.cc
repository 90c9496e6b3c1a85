#include "preprocessor.h"

#include <string>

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

}  // namespace

void preprocess(State& st, std::string_view line) {
  write_echo(st, line);
  if (first_word_lower(line) == "while") while_statement(st, rest_after_first_word(line), true);

  std::string l(line);
  // p is the 0-based scan position, moving from the right end to the left.
  std::size_t p = l.size();
  while (p > 0) {
    --p;
    if (l[p] == '"') {
      // A lone quote with no partner to its left is left as an ordinary character.
      std::size_t q = p == 0 ? std::string::npos : l.rfind('"', p - 1);
      if (q != std::string::npos) {
        std::string label = string_constant(st, std::string_view(l).substr(q, p - q + 1));
        l = l.substr(0, q) + label + l.substr(p + 1);
        p = l.size();
        continue;
      }
    } else if (l[p] == '(') {
      // A "(" with no ")" to its right is left as an ordinary character.
      std::size_t r = l.find(')', p + 1);
      if (r != std::string::npos) {
        char kind = dispatch(st, std::string_view(l).substr(p + 1, r - p - 1), false);
        l = l.substr(0, p) + (kind == 'w' ? "word" : "byte") + l.substr(r + 1);
        p = l.size();
        continue;
      }
    }
  }
  dispatch(st, l, true);
}

}  // namespace kiv
