// The single entry from a statement text to its translation: operators are
// recognised by the second word, keywords by the first; the first match wins.
// A word the target does not offer (availability.h) is error 7.
#pragma once

#include <string_view>
#include <vector>

#include "availability.h"

namespace kiv {

struct State;

// Returns the value kind: 'b' or 'w' when a value was pushed, 'n' otherwise.
char dispatch(State& st, std::string_view statement, bool top);

// The words the dispatcher has a row for, of one kind, so that a test can hold
// them against the availability table.
std::vector<std::string_view> dispatched_words(WordKind kind);

}  // namespace kiv
