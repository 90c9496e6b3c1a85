// Kind and type lookups: how every translator classifies an operand.
#pragma once

#include <string>
#include <string_view>

#include "vars/var_type.h"

namespace kiv {

struct State;
struct VarEntry;

// The size class of the operand's first word.
ValueKind kind_of(const State& st, std::string_view operand);
// The kind of a name beginning with a small letter, given its table entry
// (null when undeclared): the rule kind_of ends in, for callers that have
// looked the name up already.
ValueKind kind_of_name(std::string_view name, const VarEntry* entry);
// The declared type of the operand's variable (Undeclared for none).
const VarType& type_of(const State& st, std::string_view operand);

}  // namespace kiv
