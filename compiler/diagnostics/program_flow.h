// Warnings about where a program goes: a condition that assigns instead of
// comparing, and a program whose last line runs on into its data.
#pragma once

#include <string_view>

namespace kiv {

struct State;

// `if (k = 5)` or `while (k = 5)`: stores 5 and tests it. Doubled
// parentheses, `if ((k = 5))`, say it is meant and get no such warning.
void check_assignment_condition(State& st, std::string_view line);

// Every source line, statement or assembly: remembers the last one that
// makes code and whether the program can end there.
void follow_program_end(State& st, std::string_view line, bool statement);
// After the last line: a program whose last code line runs on.
void report_program_end(State& st);

}  // namespace kiv
