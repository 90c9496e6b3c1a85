// Checks of a statement line as a whole, before it is taken apart: lines
// meant as labels or as Z80 instructions that the classifier takes for
// statements, and tabs, which separate no words.
#pragma once

#include <string_view>

namespace kiv {

struct State;

// Each returns true when it warned.
bool check_label_line(State& st, std::string_view line);
bool check_z80_line(State& st, std::string_view line);
// `statement` is one statement of the line (quoted texts replaced).
bool check_tab(State& st, std::string_view statement);

}  // namespace kiv
