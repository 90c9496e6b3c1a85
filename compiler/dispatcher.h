// The single entry from a statement to its translation: the statement's row
// (statement_table.h) translates it; a statement without a row the target
// offers is error 7.
#pragma once

#include <string_view>

#include "vars/var_type.h"

namespace kiv {

struct State;
struct Statement;

// Returns what the statement left on the stack.
Pushed dispatch(State& st, const Statement& statement);
// The same for a statement text: `whole_line` is set when it is a whole
// source line, clear for a parenthesised part.
Pushed dispatch(State& st, std::string_view statement, bool whole_line);

}  // namespace kiv
