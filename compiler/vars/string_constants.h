// What the compiler knows about its string constants at compile time.
#pragma once

#include <string_view>

namespace kiv {

struct State;

struct VarEntry;

// True when the string constant's entry (or that of the constant a constr
// name stands for) has a text of at least one character, so a copy from it
// cannot start at its zero.
bool is_nonempty_constant(const State& st, const VarEntry& constant);

}  // namespace kiv
