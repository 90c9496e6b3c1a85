// The capital names a program may use as operands without declaring them:
// the screen sizes the header defines (MAX_X, MAX_Y, MAX_COL, MAX_ROW) and
// the include file's key names (K_UP, K_ENTER, ...).
#pragma once

#include <string>
#include <string_view>

namespace kiv {

struct State;
struct Statement;

// Whether `word` is one of those names, written in capitals.
bool is_header_name(std::string_view word);

// An operator's first operand. The statement's first word is read in small
// letters, as a variable's name; one of the names above keeps its capitals
// unless a variable of its small-letter name is declared, since var_max_x
// would name nothing the program defines.
std::string first_operand(const State& st, const Statement& s);

}  // namespace kiv
