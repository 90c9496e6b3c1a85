// What the checks ask of the availability table.
#pragma once

#include <string_view>

#include "availability.h"

namespace kiv {

// A statement whose second word is an operator is an operator statement,
// whatever its first word is.
constexpr bool is_operator_word(std::string_view word) {
  const Availability* a = find_availability(word);
  return a != nullptr && a->kind == WordKind::Operator;
}

}  // namespace kiv
