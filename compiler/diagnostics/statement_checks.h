// Checks one statement as the dispatcher takes it apart: words it ignores,
// missing operands, operands of the wrong kind, undeclared variables and
// declared names that are no names. The statement's row says what it reads
// (its operand shape) or names a check of its own (below).
#pragma once

namespace kiv {

struct State;
struct Statement;

// The row's own check, or the checks of its operand shape.
void check_statement(State& st, const Statement& statement);
// The checks of the row's operand shape.
void check_shape(State& st, const Statement& statement);

// The checks of their own that rows name.
void check_assignment(State& st, const Statement& statement);  // `=`
void check_operation(State& st, const Statement& statement);   // the other operators
void check_disp(State& st, const Statement& statement);        // its mode, then the mode's shape
void check_next(State& st, const Statement& statement);        // the loop it names
void check_scalar_declaration(State& st, const Statement& statement);  // byte, word
void check_for(State& st, const Statement& statement);         // `=`, then the shape

}  // namespace kiv
