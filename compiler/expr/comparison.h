// The comparisons, "and", "or" and `not`: push a truth value (1 or 0).
#pragma once

#include <string_view>
#include "vars/var_type.h"

namespace kiv {

struct State;

// One handler per operator; `whole_line` is set when the statement is a
// whole source line rather than a parenthesised part (then error 2).
Pushed equal(State& st, std::string_view first, std::string_view second, bool whole_line);
Pushed greater(State& st, std::string_view first, std::string_view second, bool whole_line);
Pushed less(State& st, std::string_view first, std::string_view second, bool whole_line);
Pushed not_equal(State& st, std::string_view first, std::string_view second, bool whole_line);
Pushed less_or_equal(State& st, std::string_view first, std::string_view second, bool whole_line);
Pushed greater_or_equal(State& st, std::string_view first, std::string_view second, bool whole_line);
Pushed logical_and(State& st, std::string_view first, std::string_view second, bool whole_line);
Pushed logical_or(State& st, std::string_view first, std::string_view second, bool whole_line);
Pushed not_statement(State& st, std::string_view rest, bool whole_line);

}  // namespace kiv
