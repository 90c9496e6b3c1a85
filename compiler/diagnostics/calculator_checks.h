// Warnings for programs that compile but do not do on the calculator what
// they do elsewhere: on the TI-83 the system's point routine draws into the
// graph buffer, the default variable area, and the program runs as a copy
// made from its hex text, so a value kept in the program is lost.
#pragma once

namespace kiv {

struct State;
struct Statement;

// Each statement, before it is translated.
void check_calculator_statement(State& st, const Statement& statement);
// After the last line.
void check_calculator_end(State& st);

}  // namespace kiv
