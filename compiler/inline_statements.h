// Statements with no operand that become a few fixed lines per target (cls,
// normal, ...), written by the dispatcher itself.
#pragma once

#include <string_view>

#include "profiles.h"

namespace kiv {

struct State;

// Lines per target, separated by '\n'. A target that does not offer the
// keyword (availability.h) has an empty cell; the compiler checks that.
struct InlineStatement {
  std::string_view keyword;
  PerTarget<std::string_view> lines;
};

// The row of a keyword, or null when it is no inline statement.
const InlineStatement* find_inline(std::string_view keyword);
void write_inline(State& st, const InlineStatement& statement);

}  // namespace kiv
