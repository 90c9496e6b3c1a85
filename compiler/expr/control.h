// if/endif, while/endwhile, for/next.
#pragma once

#include <string_view>

namespace kiv {

struct Operand;
struct State;
struct Statement;

// `written` is the condition as the statement wrote it, for the notes.
void if_statement(State& st, const Operand& condition, std::string_view written, bool whole_line);
void else_statement(State& st, bool whole_line);
void endif_statement(State& st, bool whole_line);
// A while line is translated in two steps. Its row's step before the parts
// calls while_start before the parentheses are translated (it writes the
// start label); its handler then calls while_test with the condition the
// parts left (it writes the test).
void while_start(State& st, bool whole_line);
void while_test(State& st, const Operand& condition, std::string_view written, bool whole_line);
void endwhile_statement(State& st, bool whole_line);
void for_statement(State& st, const Statement& statement);
void next_statement(State& st, std::string_view statement);

}  // namespace kiv
