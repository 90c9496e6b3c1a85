// The single entry from a statement text to its translation: operators are
// recognised by the second word, keywords by the first; the first match wins.
// A word the target does not offer (availability.h) is error 7.
#pragma once

#include <string_view>

namespace kiv {

struct State;

// Returns the value kind: 'b' or 'w' when a value was pushed, 'n' otherwise.
// `whole_line` is set when the statement is a whole source line, clear for a
// parenthesised part.
char dispatch(State& st, std::string_view statement, bool whole_line);

}  // namespace kiv
