// The statement table: one row per operator and keyword, the one record of
// what a statement is. Its word, the kind of value it yields, the targets
// that offer it, the operand words it reads, its translation (a handler, or
// fixed lines per target for the inline statements) and the line check that
// needs more than its operand shape. The dispatcher, the line checks, the
// tests and docs/statements.md all read it; a word that is not in it is
// offered nowhere. Adding a statement is adding its row and its handler.
#pragma once

#include <span>
#include <string_view>

#include "profiles.h"
#include "vars/var_type.h"

namespace kiv {

struct State;
struct Statement;

enum class WordKind { Operator, Keyword };

// The value a statement leaves on the stack when it stands in parentheses.
enum class Yields { Nothing, Byte, Word, Operands /* byte or word, from its operands */ };

// The operand words a statement reads, in order, one letter each:
//   v a value of either kind      b a byte          k a character (a word is an error already)
//   u a number to show            s a string        c a condition
//   n a declared name             z a size          w a word read as it is (mode, "=", direction)
//   r the rest of the line, taken whole
//   p the rest of the line, pasted into the code as written
// Whatever follows the last operand is ignored by the statement; the line
// checks warn of it.
using OperandShape = std::string_view;

// Where a statement's operands stand (see Statement::operands).
enum class OperandWords {
  Shape,       // the words after the keyword, by the row's shape
  Operation,   // an operator's first operand and last word
  Assignment,  // "<destination> = <source>": the first word, as meant, and the third
  Disp,        // the mode's shape, after the mode word
};

// Returns what it left on the stack.
using Handler = Pushed (*)(State&, const Statement&);
// A check of its own, run instead of the shape's checks.
using LineCheck = void (*)(State&, const Statement&);
// A step of the translation run on the line as read, before its parenthesised
// parts are translated (while writes its start label there, so that the loop
// comes back to the lines that work its condition out).
using BeforeParts = void (*)(State&, const Statement&);

struct StatementRow {
  std::string_view word;  // lower case, as the statement is matched
  WordKind kind;
  Yields yields;
  TargetSet targets;
  OperandShape operands;
  Handler handler;                    // null for an inline statement
  PerTarget<std::string_view> lines;  // an inline statement's lines, '\n' between them
  LineCheck check;                    // null: the shape's checks
  BeforeParts before_parts;           // null for nearly every statement
  OperandWords words = OperandWords::Shape;
};

// Every row, operators first, each word once.
std::span<const StatementRow> statement_rows();
// The row of a word, or null.
const StatementRow* find_statement(std::string_view word);

inline bool offered(const StatementRow& row, Target target) { return row.targets.has(target); }
inline bool offered(std::string_view word, Target target) {
  const StatementRow* row = find_statement(word);
  return row != nullptr && row->targets.has(target);
}
// A statement whose second word is an operator is an operator statement,
// whatever its first word is.
inline bool is_operator_word(std::string_view word) {
  const StatementRow* row = find_statement(word);
  return row != nullptr && row->kind == WordKind::Operator;
}

// The modes of `disp`, each with the operands it reads after the mode word.
struct DispMode {
  std::string_view word;
  OperandShape operands;
  void (*translate)(State&, const Statement&);
};
std::span<const DispMode> disp_modes();
const DispMode* find_disp_mode(std::string_view word);

}  // namespace kiv
