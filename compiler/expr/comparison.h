// The comparisons, "and", "or" and `not`: push a truth value (1 or 0).
#pragma once

#include <string_view>
#include "vars/var_type.h"

namespace kiv {

struct Operand;
struct State;

// One handler per operator; `whole_line` is set when the statement is a
// whole source line rather than a parenthesised part (then error 2).
Pushed equal(State& st, const Operand& first, const Operand& second, bool whole_line);
Pushed greater(State& st, const Operand& first, const Operand& second, bool whole_line);
Pushed less(State& st, const Operand& first, const Operand& second, bool whole_line);
Pushed not_equal(State& st, const Operand& first, const Operand& second, bool whole_line);
Pushed less_or_equal(State& st, const Operand& first, const Operand& second, bool whole_line);
Pushed greater_or_equal(State& st, const Operand& first, const Operand& second, bool whole_line);
Pushed logical_and(State& st, const Operand& first, const Operand& second, bool whole_line);
Pushed logical_or(State& st, const Operand& first, const Operand& second, bool whole_line);
Pushed not_statement(State& st, const Operand& operand, bool whole_line);

}  // namespace kiv
