// Kind and type lookups: how every translator classifies an operand.
#pragma once

#include <string>
#include <string_view>

#include "vars/var_type.h"

namespace kiv {

struct State;

// The size class of the operand's first word.
ValueKind kind_of(const State& st, std::string_view operand);
// The declared type of the operand's variable (Undeclared for none).
const VarType& type_of(const State& st, std::string_view operand);

}  // namespace kiv
