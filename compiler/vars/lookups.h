// Kind and type lookups: how every translator classifies an operand.
#pragma once

#include <string>
#include <string_view>

namespace kiv {

struct State;

// 'b' or 'w': the size class of the operand's first word.
char kind_of(const State& st, std::string_view operand);
// The declared type string of the operand's variable, or "b".
std::string_view type_of(const State& st, std::string_view operand);

}  // namespace kiv
