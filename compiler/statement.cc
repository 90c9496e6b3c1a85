/*
 * Takes a statement apart into words, finds its row in the statement table and classifies its
 * operands. The constructor does the splitting and the lookup; classify_operands is a separate
 * later step that needs the compilation state and follows the row's word layout.
 */
#include "statement.h"

#include "state.h"
#include "statement_table.h"
#include "vars/assignment.h"
#include "vars/header_names.h"

namespace kiv {

namespace {

const StatementRow* keyword_of(const Statement& s) {
  // The target is not considered here, so a keyword it lacks is still recorded; row_of applies
  // that test.
  const StatementRow* key = find_statement(s.first);
  return key != nullptr && key->kind == WordKind::Keyword ? key : nullptr;
}

const StatementRow* row_of(const Statement& s, Target target) {
  const StatementRow* op = find_statement(s.second);
  // An operator the target lacks falls through to the keyword in the first word.
  if (op != nullptr && op->kind == WordKind::Operator && op->targets.has(target)) return op;
  if (s.keyword != nullptr && s.keyword->targets.has(target)) return s.keyword;
  return nullptr;
}

// The shape's value positions, read from `words` on.
void classify_shape(const State& st, Statement& s, OperandShape shape, std::string_view words,
                    bool checked_only) {
  const std::string_view roles = checked_only ? "bkus" : "vbkusc";
  for (std::size_t i = 0; i < shape.size() && i < kMaxOperands; ++i) {
    const char role = shape[i];
    if (role == 'r' || role == 'p') return;
    if (roles.find(role) != std::string_view::npos)
      s.operands.classify_into(i, st, first_word_view(words));
    // A position that is not classified still uses up its word, which keeps later positions
    // aligned with the shape.
    words = rest_after_first_word_view(words);
  }
}

}  // namespace

void Statement::classify_operands(const State& st, bool checked_only) {
  // Without a row there is no layout to follow, and every position keeps reading as an empty
  // operand.
  if (row == nullptr) return;
  switch (row->words) {
    case OperandWords::Operation:
      if (checked_only) return;
      operands.classify_into(0, st, first_operand(st, *this));
      operands.classify_into(1, st, last);
      return;
    case OperandWords::Assignment:
      if (checked_only) return;
      // In `r = (rand)` the destination is the first word and the value the third, which word2
      // returns because it counts from the rest.
      operands.classify_into(0, st, destination_as_meant(st, first_word_view(text)));
      operands.classify_into(1, st, word2());
      return;
    // For `disp text 1 2 s` the shape starts after the mode, so position 0 is 1 and position 2 is
    // s. An unknown mode classifies nothing.
    case OperandWords::Disp:
      if (const DispMode* mode = find_disp_mode(word1))
        classify_shape(st, *this, mode->operands, rest_after_word1(), checked_only);
      return;
    case OperandWords::Shape:
      classify_shape(st, *this, row->operands, rest, checked_only);
      return;
  }
}

Statement::Statement(std::string_view statement, bool whole_line, Target target,
                     std::string_view source_line)
    : text(trimmed_view(statement)),
      top(whole_line),
      line(source_line),
      first(lower_case(first_word_view(text))),
      second(lower_case(second_word_view(text))),
      last(last_word_view(text)),
      rest(rest_after_first_word_view(text)),
      rest_trimmed(trimmed_view(rest)),
      word1(first_word_view(rest)),
      row(nullptr),
      keyword(keyword_of(*this)) {
  // Members are initialised in declaration order, with row before keyword, so the row can be
  // looked up only here, once keyword is set.
  row = row_of(*this, target);
}

}  // namespace kiv
