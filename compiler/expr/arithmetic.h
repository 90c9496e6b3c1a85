// "+", "-", "*", "/", "mod": operands are the first word (lower-cased) and the
// last word of the statement; the result is pushed and its kind returned.
#pragma once

#include <string_view>

namespace kiv {

struct State;

char arithmetic(State& st, std::string_view op, std::string_view first, std::string_view second,
                bool top);

}  // namespace kiv
