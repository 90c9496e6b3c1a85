// Checks of single operands and declared names. `statement` names the
// statement in the warning ("pt_on", "disp text").
#pragma once

#include <string_view>

namespace kiv {

struct Operand;
struct State;

// Warns once per name when the operand, a pointer's variable, an array's
// name or one of its index words names no declared variable. True when the
// operand names an undeclared variable (its other checks are then moot).
bool check_declared(State& st, std::string_view operand);

// An operand loaded into A: a word, a word pointer, a string or array, a
// quoted text or a constant above a byte. `word_refused` when the statement
// itself reports a word operand as an error, so no warning repeats it.
void check_byte_operand(State& st, const Operand& operand, std::string_view statement,
                        bool word_refused = false);
// A number to show: a string, an array or a quoted text is none.
void check_number_operand(State& st, const Operand& operand, std::string_view statement);
// A string to show: a string variable, a string constant, a quoted text or
// an address on the stack.
void check_string_operand(State& st, const Operand& operand, std::string_view statement);

// A declared name must be letters, digits and "_" and begin with a small
// letter (a constr name may begin with any letter: string operands find it
// all the same); anything else never reaches the variable as an operand.
// `in_part`: the declaration stood in parentheses.
void check_declared_name(State& st, std::string_view name, std::string_view keyword, bool in_part);

}  // namespace kiv
