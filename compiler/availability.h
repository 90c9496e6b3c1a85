// Which target offers which statement and operator: the one record of it.
// The dispatcher asks it before translating a keyword; the tests and the
// table in docs/statements.md are checked against it. A word that is not in
// the table is offered nowhere, so a new statement needs its row here.
#pragma once

#include <span>
#include <string_view>

#include "profiles.h"

namespace kiv {

enum class WordKind { Operator, Keyword };

struct Availability {
  std::string_view word;  // lower case, as the dispatcher compares it
  WordKind kind;
  TargetSet targets;
};

// Every operator and keyword, operators first, each once.
std::span<const Availability> availability_table();

bool offered(std::string_view word, Target target);

}  // namespace kiv
