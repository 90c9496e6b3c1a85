// Stack moves that several translators share.
#pragma once

#include <string_view>

namespace kiv {

struct State;

// Keeps a second copy of the `count` values (one or two) on top of the
// stack, in their order, for an operand that is read twice. HL and the
// register pair `spare` ("BC" or "DE") are changed.
void copy_stack_values(State& st, int count, std::string_view spare);

}  // namespace kiv
