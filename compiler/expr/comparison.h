// "==", ">", "<", "and", "or" and `not`: push a truth value (1 or 0).
#pragma once

#include <string_view>

namespace kiv {

struct State;

char comparison(State& st, std::string_view op, std::string_view first, std::string_view second,
                bool top);
char logic(State& st, std::string_view op, std::string_view first, std::string_view second,
           bool top);
char not_statement(State& st, std::string_view rest, bool top);

}  // namespace kiv
