// The single entry from a statement text to its translation: operators are
// recognised by the second word, keywords by the first; the first match wins.
// A word the target does not offer (availability.h) is error 7.
#pragma once

#include <string_view>

namespace kiv {

struct State;

// Returns the value kind: 'b' or 'w' when a value was pushed, 'n' otherwise.
char dispatch(State& st, std::string_view statement, bool top);

}  // namespace kiv
