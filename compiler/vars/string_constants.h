// What the compiler knows about its string constants at compile time.
#pragma once

#include <string_view>

namespace kiv {

struct State;

// True when the operand is a string constant (or a constr name for one) whose
// text has at least one character, so a copy from it cannot start at its zero.
bool is_nonempty_constant(const State& st, std::string_view operand);

}  // namespace kiv
