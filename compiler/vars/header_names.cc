/*
 * Recognises the header's capital names by their spelling alone, then uses that test to choose
 * between a statement's written first word and its small-letter form.
 */
#include "vars/header_names.h"

#include "state.h"
#include "statement.h"

namespace kiv {

bool is_header_name(std::string_view word) {
  if (word == "MAX_X" || word == "MAX_Y" || word == "MAX_COL" || word == "MAX_ROW") return true;
  // The size test refuses a bare K_, whose empty rest the loop below would pass.
  if (word.size() < 3 || !word.starts_with("K_")) return false;
  for (char c : word.substr(2))
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

std::string first_operand(const State& st, const Statement& s) {
  const std::string_view written = first_word_view(s.text);
  if (is_header_name(written) && !st.vars.find(s.first)) return std::string(written);
  return s.first;
}

}  // namespace kiv
