// The assignment, inc/dec and first_byte/last_byte: statements built
// directly on the four loads and stores.
#pragma once

#include <string>
#include <string_view>
#include "vars/var_type.h"

namespace kiv {

struct Operand;
struct State;

// "<destination> = <source>"; returns the value kind. `whole_line` is clear
// inside parentheses, where the stored value is pushed as well.
Pushed assign(State& st, const Operand& destination, const Operand& source, bool whole_line);
// In the inverted case mode a statement line begins with a capital letter;
// the destination, its first word, is meant in small letters, as operator
// statements take their first operand. Whether `word` is lowered so:
bool destination_lowered(const State& st, std::string_view word);
// The destination as meant.
std::string destination_as_meant(const State& st, std::string_view word);
void inc_dec(State& st, const Operand& operand, bool increment);
// Pushes the high (first_byte) or low byte of the operand.
Pushed first_last_byte(State& st, const Operand& operand, bool high);

}  // namespace kiv
