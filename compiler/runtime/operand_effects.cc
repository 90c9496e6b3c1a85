/*
 * Decides from the spelling of the operand's first word alone.
 */
#include "runtime/operand_effects.h"

#include <string>

#include "text.h"

namespace kiv {

bool byte_load_changes_hl(std::string_view operand) {
  const std::string word = first_word(operand);
  return word == "byte" || word.starts_with('^');
}

// One leading ^ or * is dropped first, so ^m{1} is judged like m{1}.
bool load_may_change_bc(std::string_view operand) {
  std::string word = first_word(operand);
  if (!word.empty() && (word[0] == '^' || word[0] == '*')) word.erase(0, 1);
  return !word.empty() && word[0] >= 'a' && word[0] <= 'z' &&
         word.find('{') != std::string::npos;
}

}  // namespace kiv
