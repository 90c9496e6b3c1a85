// Operand forms shared by the loads, the stores and the assignment.
#pragma once

#include <string>
#include <string_view>

#include "vars/lookups.h"

namespace kiv {

// Numbers, registers, labels and expressions: anything not starting with a
// small letter is pasted into the instruction as written.
inline bool is_pass_through(std::string_view operand) {
  return operand.empty() || operand[0] < 'a' || operand[0] > 'z';
}

// "byte" or "word": the value a parenthesised part left on the stack.
inline bool is_stacked(std::string_view operand) { return operand == "byte" || operand == "word"; }

inline bool is_pointer(std::string_view operand) {
  return operand.starts_with('^') || operand.starts_with('*');
}

// Declared by perm_byte / perm_word: the variable holds the cell's address.
inline bool is_permanent(const State& st, std::string_view operand) {
  return type_of(st, operand).is(VarType::Shape::Permanent);
}

inline std::string var(std::string_view name) { return "var_" + std::string(name); }

}  // namespace kiv
