// if/endif, while/endwhile, for/next.
#pragma once

#include <string_view>

namespace kiv {

struct State;

void if_statement(State& st, std::string_view condition, bool top);
void endif_statement(State& st, bool top);
// Called twice per while line: first by the preprocessor with the raw rest of
// the line (writes the start label), then by the dispatcher with the condition.
void while_statement(State& st, std::string_view condition, bool top);
void endwhile_statement(State& st, bool top);
void for_statement(State& st, std::string_view statement);
void next_statement(State& st, std::string_view statement);

}  // namespace kiv
