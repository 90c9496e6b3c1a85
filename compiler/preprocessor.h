// Prepares a statement line: writes its echo comment, makes string constants
// of quoted texts and translates parenthesised parts from the right, each
// replaced by the stacked operand "byte" or "word"; then dispatches the rest.
#pragma once

#include <string_view>

namespace kiv {

struct State;
enum class CaseMode;

void preprocess(State& st, std::string_view line);

}  // namespace kiv
