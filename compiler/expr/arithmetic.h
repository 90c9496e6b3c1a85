// "+", "-", "*", "/", "mod": operands are the first word (lower-cased) and the
// last word of the statement; the result is pushed and its kind returned.
#pragma once

#include <string_view>
#include "vars/var_type.h"

namespace kiv {

struct Operand;
struct State;

// One handler per operator. `whole_line` is set when the statement is a
// whole source line rather than a parenthesised part (then error 2).
Pushed add(State& st, const Operand& first, const Operand& second, bool whole_line);
Pushed subtract(State& st, const Operand& first, const Operand& second, bool whole_line);
Pushed multiply(State& st, const Operand& first, const Operand& second, bool whole_line);
Pushed divide(State& st, const Operand& first, const Operand& second, bool whole_line);
Pushed modulo(State& st, const Operand& first, const Operand& second, bool whole_line);

}  // namespace kiv
