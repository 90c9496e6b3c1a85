// Prepares a statement line: writes its echo comment, makes string constants
// of quoted texts and translates parenthesised parts from the right, each
// replaced by the stacked operand "byte" or "word"; then dispatches the rest.
#pragma once

#include <string_view>

namespace kiv {

struct State;
enum class CaseMode;

void preprocess(State& st, std::string_view line);
// How many string constants the line makes when compiled: a fact of its
// text alone, so that pieces of a run shared among threads know their
// first STR number before the lines ahead of them are compiled.
int count_string_constants(std::string_view line, CaseMode mode);

}  // namespace kiv
