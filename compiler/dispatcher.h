// The single entry from a statement to its translation: the statement's row
// (statement_table.h) translates it; a statement without a row the target
// offers is error 7.
#pragma once

#include <string_view>

namespace kiv {

struct State;
struct Statement;

// Returns the value kind: 'b' or 'w' when a value was pushed, 'n' otherwise.
char dispatch(State& st, const Statement& statement);
// The same for a statement text: `whole_line` is set when it is a whole
// source line, clear for a parenthesised part.
char dispatch(State& st, std::string_view statement, bool whole_line);

}  // namespace kiv
