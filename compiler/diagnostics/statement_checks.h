// Checks one statement as the dispatcher will take it apart: words it
// ignores, missing operands, operands of the wrong kind, undeclared
// variables and declared names that are no names.
#pragma once

#include <string_view>

#include "diagnostics/line_statements.h"

namespace kiv {

struct State;

// `line` is the source line the statement comes from: a declaration's name
// is shown as written there, before quoted texts were replaced.
void check_statement(State& st, const LineStatement& statement, std::string_view line);

}  // namespace kiv
