// String constants, constr, length, concatstr, sub and the string copy.
#pragma once

#include <string>
#include <string_view>
#include "vars/var_type.h"

namespace kiv {

struct State;

// Makes a constant from a quoted text (both quotes included); returns its label.
std::string string_constant(State& st, std::string_view quoted);
void constr(State& st, std::string_view name, std::string_view value);
Pushed length(State& st, std::string_view operand);
void concatstr(State& st, std::string_view destination, std::string_view source);
void sub(State& st, std::string_view destination, std::string_view source,
         std::string_view start, std::string_view count);
void string_copy(State& st, std::string_view destination, std::string_view source);

}  // namespace kiv
