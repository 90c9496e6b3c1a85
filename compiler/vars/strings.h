// String constants, constr, length, concatstr, sub and the string copy.
#pragma once

#include <string>
#include <string_view>
#include "vars/var_type.h"

namespace kiv {

struct Operand;
struct State;

// Makes a constant from a quoted text (both quotes included); returns its label.
std::string string_constant(State& st, std::string_view quoted);
void constr(State& st, std::string_view name, std::string_view value);
Pushed length(State& st, const Operand& operand);
void concatstr(State& st, const Operand& destination, const Operand& source);
void sub(State& st, const Operand& destination, const Operand& source, const Operand& start,
         const Operand& count);
void string_copy(State& st, const Operand& destination, const Operand& source);

}  // namespace kiv
