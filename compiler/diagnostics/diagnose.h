// Warnings for lines that compile to something other than what they seem to
// say. The checks only read the compilation state: no output line and no
// console line depends on them. Without a diagnostics stream they do nothing.
#pragma once

#include <string>
#include <string_view>

#include "vars/var_type.h"

namespace kiv {

struct State;

struct Statement;

// One source line, after it is counted and before it is translated: the
// checks of the line as a whole.
void check_line(State& st, std::string_view line);
// Each statement of that line, just before it is translated: the same
// record the dispatcher receives.
void check_line_statement(State& st, const Statement& statement);
// What a parenthesised part of the line left on the stack.
void note_part_kind(State& st, Pushed kind);
// After the last line: the blocks still open.
void check_end_of_source(State& st);
// The description as the header's .db line can hold it: a double quote
// would end the text early, so it becomes a single quote (with a warning).
std::string header_description(State& st, std::string_view description);

}  // namespace kiv
