#include "vars/lookups.h"

#include "state.h"
#include "text.h"

namespace kiv {

namespace {


// Everything before the last `open`, or the whole word when it has none.
// Views into the operand: every operand of every line is asked about, and
// none of these needs a copy.
std::string_view before_last(std::string_view word, char open) {
  const std::size_t p = word.rfind(open);
  return p == std::string_view::npos ? word : word.substr(0, p);
}

bool is_short_decimal_above_255(std::string_view word) {
  if (word.empty() || word.size() > 3 || word.find_first_not_of("0123456789") != std::string::npos)
    return false;
  return std::stoi(std::string(word)) > 255;
}

}  // namespace

ValueKind kind_of(const State& st, std::string_view operand) {
  using enum ValueKind;
  // An element has the kind of its array or matrix.
  const std::string_view word = before_last(before_last(first_word_view(operand), '{'), '[');
  if (word.size() >= 2 && word[0] == 'K' && word[1] == '_') return Byte;  // key codes
  if (word.starts_with('^')) return Byte;
  if (word.starts_with('*')) return Word;
  if (word.starts_with('\'')) return Byte;
  // Numbers, registers, labels: counted by characters, not by value, except
  // that a short decimal number above 255 does not fit a byte.
  if (word.empty() || !is_small_letter(word[0])) {
    if (word.size() >= 4 || is_short_decimal_above_255(word)) return Word;
    return Byte;
  }
  return kind_of_name(word, st.vars.find(word));
}

ValueKind kind_of_name(std::string_view name, const VarEntry* entry) {
  if (name == "byte") return ValueKind::Byte;
  if (name == "word") return ValueKind::Word;
  return entry ? entry->kind : ValueKind::Byte;
}

const VarType& type_of(const State& st, std::string_view operand) {
  static const VarType kUndeclared;
  // Only '[' is cut: string constant labels and names of any case are found.
  const std::string_view word = before_last(first_word_view(operand), '[');
  const VarEntry* e = st.vars.find(word);
  return e ? e->type : kUndeclared;
}

}  // namespace kiv
