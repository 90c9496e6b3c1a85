#include "runtime/operand_effects.h"

#include <string>

#include "text.h"

namespace kiv {

bool byte_load_changes_hl(std::string_view operand) {
  const std::string word = first_word(operand);
  return word == "byte" || word.starts_with('^');
}

}  // namespace kiv
