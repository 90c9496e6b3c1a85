// "+", "-", "*", "/", "mod": operands are the first word (lower-cased) and the
// last word of the statement; the result is pushed and its kind returned.
#pragma once

#include <string_view>
#include "vars/var_type.h"

namespace kiv {

struct State;

// One handler per operator. `whole_line` is set when the statement is a
// whole source line rather than a parenthesised part (then error 2).
Pushed add(State& st, std::string_view first, std::string_view second, bool whole_line);
Pushed subtract(State& st, std::string_view first, std::string_view second, bool whole_line);
Pushed multiply(State& st, std::string_view first, std::string_view second, bool whole_line);
Pushed divide(State& st, std::string_view first, std::string_view second, bool whole_line);
Pushed modulo(State& st, std::string_view first, std::string_view second, bool whole_line);

}  // namespace kiv
