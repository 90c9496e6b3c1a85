// Operand forms shared by the loads, the stores and the assignment.
#pragma once

#include <string>
#include <string_view>

#include "text.h"
#include "vars/lookups.h"

namespace kiv {

// Numbers, registers, labels and expressions: anything not starting with a
// small letter is pasted into the instruction as written.
inline bool is_pass_through(std::string_view operand) {
  return operand.empty() || !is_small_letter(operand[0]);
}

// "byte" or "word": the value a parenthesised part left on the stack.
inline bool is_stacked(std::string_view operand) { return operand == "byte" || operand == "word"; }

// Declared by perm_byte / perm_word: the variable holds the cell's address.
inline bool is_permanent(const State& st, std::string_view operand) {
  return type_of(st, operand).is(VarType::Shape::Permanent);
}

inline std::string var(std::string_view name) { return "var_" + std::string(name); }

}  // namespace kiv
