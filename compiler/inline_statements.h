// Statements that become a few fixed lines, written by the dispatcher itself.
#pragma once

#include <string_view>

namespace kiv {

struct State;

// Writes the lines of an inline keyword with no operand (cls, normal, ...).
// Returns false when the keyword is not one of them.
bool write_inline(State& st, std::string_view keyword);

}  // namespace kiv
