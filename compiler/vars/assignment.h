// The assignment, inc/dec and first_byte/last_byte: statements built
// directly on the four loads and stores.
#pragma once

#include <string_view>
#include "vars/var_type.h"

namespace kiv {

struct Operand;
struct State;

// "<destination> = <source>"; returns the value kind. `whole_line` is clear
// inside parentheses, where the stored value is pushed as well.
Pushed assign(State& st, std::string_view statement, bool whole_line);
void inc_dec(State& st, const Operand& operand, bool increment);
// Pushes the high (first_byte) or low byte of the operand.
Pushed first_last_byte(State& st, const Operand& operand, bool high);

}  // namespace kiv
