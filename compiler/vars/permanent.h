// perm_byte / perm_word: a two-byte cell inside the program, reached through
// a pointer variable that the declaration's code fills at run time.
#pragma once

#include <string_view>

namespace kiv {

struct State;

void declare_permanent(State& st, std::string_view statement);

}  // namespace kiv
