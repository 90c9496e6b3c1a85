/*
 * Compares the words of one statement with what its table row says it reads, and warns where words
 * are missing, left over or of the wrong kind. Control enters at check_statement, which calls the
 * row's own check or check_shape; the shape checks meet in check_operands, which takes a word from
 * the text for each operand letter and hands what is left to check_leftover. The operator
 * statements have no shape walk and cut up their text themselves. The checks return nothing and
 * report through State, so a bad operand does not stop the check of the next one.
 */
#include "diagnostics/statement_checks.h"

#include <string>

#include "diagnostics/operand_checks.h"
#include "diagnostics/quoting.h"
#include "errors.h"
#include "vars/header_names.h"
#include "state.h"
#include "text.h"
#include "statement.h"
#include "statement_table.h"

namespace kiv {

namespace {

// Blanks alone count as nothing; a tab counts as text, so a leftover tab is still reported.
bool has_text(std::string_view s) { return s.find_first_not_of(' ') != std::string_view::npos; }

std::string_view trimmed(std::string_view s) { return without_trailing_blanks(after_blanks_view(s)); }

// The leftover words of a statement whose operands have all been read.
void check_leftover(State& st, std::string_view leftover, std::string_view statement,
                    std::string_view last, bool condition) {
  if (!has_text(leftover)) return;
  const std::string words = quoted(trimmed(leftover));
  if (condition) {
    std::string text = "words after the condition " + quoted(last) + " of " + quoted(statement) +
                       " are ignored: " + words;
    // The hint needs an operator with something after it: `if k == 5` arrives with the last word
    // `k` and the leftover `== 5` and gives `if (k == 5)`, while `if k ==` gets the plain warning.
    if (is_operator_word(lower_case(first_word_view(leftover))) &&
        has_text(rest_after_first_word_view(leftover)))
      text += "; write the comparison in parentheses: " +
              quoted(std::string(statement) + " (" + std::string(last) + " " +
                     std::string(trimmed(leftover)) + ")");
    warn(st, WarningKind::IgnoredWords, text);
  } else if (last.empty()) {
    // No operand was read, so there is none to name as the last one: `cls now`.
    warn(st, WarningKind::IgnoredWords, "words after " + quoted(statement) + " are ignored: " + words);
  } else {
    warn(st, WarningKind::IgnoredWords, "words after the last operand of " + quoted(statement) + " are ignored: " + words);
  }
}

// A label or an area goes into the code as written, so a comment after it
// ends up inside an instruction or an equate.
void check_pasted(State& st, std::string_view rest, std::string_view statement) {
  if (rest.find(';') == std::string_view::npos) return;
  warn(st, WarningKind::PastedComment, quoted(statement) + " pastes " + quoted(trimmed(rest)) +
               " into the code as written, `;` and all: a statement line takes no comment");
}

// Reads the operands of `shape` from `rest` and checks each and what is left.
// Value operands are read from the statement's classified operands, by
// their position in the shape.
void check_operands(State& st, const Statement& s, std::string_view statement,
                    std::string_view shape, std::string_view rest, bool in_part) {
  // The word read most recently, for the leftover warning; it stays empty when the shape has no
  // operands.
  std::string_view last;
  bool condition = false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const char role = shape[i];
    // `r` and `p` end the walk: they stand for the whole rest, so a letter after them is never
    // reached and no leftover is reported.
    if (role == 'r') return;
    if (role == 'p') return check_pasted(st, rest, statement);
    const std::string_view word = first_word_view(rest);
    // An empty name goes on to check_declared_name. Another missing operand ends the walk, so a
    // statement that lacks two operands warns once.
    if (word.empty() && role != 'n') {
      warn(st, WarningKind::MissingOperand, quoted(statement) + " lacks an operand");
      return;
    }
    // A letter's index is also the index of its classified operand, so a letter without a check
    // must still take its word and its position.
    switch (role) {
      case 'v': check_declared(st, word); break;
      case 'b': check_byte_operand(st, s.operand(i), statement); break;
      case 'k': check_byte_operand(st, s.operand(i), statement, true); break;
      case 'u': check_number_operand(st, s.operand(i), statement); break;
      case 's': check_string_operand(st, s.operand(i), statement); break;
      case 'c': check_declared(st, word); condition = true; break;
      case 'n': check_declared_name(st, word, statement, in_part); break;
      default: break;
    }
    last = word;
    rest = rest_after_first_word_view(rest);
  }
  check_leftover(st, rest, statement, last, condition);
}

}  // namespace

// In `x = x + 1` the destination is the first `x`, the source the second and the leftover `+ 1`,
// an operator with an operand, so the hint is `x = (x + 1)`. The leftover of `x = 5 ; set` begins
// with no operator and gets no hint.
void check_assignment(State& st, const Statement& statement) {
  const std::string_view s = statement.text;
  {
    // The assignment reads the first word and the word after "=".
    const std::string_view after_op = rest_after_first_word_view(rest_after_first_word_view(s));
    const std::string_view destination = first_word_view(s);
    const std::string_view source = first_word_view(after_op);
    check_declared(st, destination);
    if (source.empty()) {
      warn(st, WarningKind::MissingOperand, "`=` lacks its operand after it");
      return;
    }
    check_declared(st, source);
    const std::string_view leftover = rest_after_first_word_view(after_op);
    if (!has_text(leftover)) return;
    std::string text =
        "words after the last operand of `=` are ignored: " + quoted(trimmed(leftover));
    if (is_operator_word(lower_case(first_word_view(leftover))) &&
        has_text(rest_after_first_word_view(leftover)))
      text += "; write the expression in parentheses: " +
              quoted(std::string(destination) + " = (" + std::string(source) + " " +
                     std::string(trimmed(leftover)) + ")");
    warn(st, WarningKind::IgnoredWords, text);
  }
}

// The other operators read the first word and the last; words between are
// ignored.
void check_operation(State& st, const Statement& statement) {
  const std::string_view s = statement.text;
  const std::string_view op = statement.second;
  check_declared(st, first_operand(st, statement));
  const std::string_view last = last_word_view(s);
  if (last.empty()) {
    warn(st, WarningKind::MissingOperand, "the last operand of " + quoted(op) + " is empty: the statement ends in a blank");
    return;
  }
  check_declared(st, last);
  // In `x + 1 + 2` the blanks stand at 1, 3 and 7, so the ignored words are the characters 4 to 6,
  // `1 +`. In `x + 1` the second blank is also the last, and nothing lies between.
  const std::size_t first_blank = s.find(' ');
  const std::size_t second_blank = s.find(' ', first_blank + 1);
  const std::size_t last_blank = s.rfind(' ');
  if (second_blank == std::string_view::npos || last_blank <= second_blank) return;
  const std::string_view between = s.substr(second_blank + 1, last_blank - second_blank - 1);
  if (has_text(between))
    warn(st, WarningKind::IgnoredWords, "words between " + quoted(op) + " and its last operand " + quoted(last) +
                 " are ignored: " + quoted(trimmed(between)) +
                 "; each operator needs parentheses of its own");
}

namespace {

// The modes' names, for the warnings that list them.
std::string disp_mode_names() {
  std::string names;
  const auto modes = disp_modes();
  for (std::size_t i = 0; i < modes.size(); ++i) {
    if (i > 0) names += i + 1 == modes.size() ? " or " : ", ";
    names += modes[i].word;
  }
  return names;
}

}  // namespace

// An unknown mode ends the check, as there is no shape to judge its operands by. For a known one
// the walk starts after the mode word, so position 0 of the mode's shape is the word that follows
// it.
void check_disp(State& st, const Statement& statement) {
  const std::string_view rest = statement.rest;
  const std::string_view mode = first_word_view(rest);
  if (const DispMode* m = find_disp_mode(mode))
    return check_operands(st, statement, "disp " + std::string(mode), m->operands,
                          rest_after_first_word_view(rest), false);
  if (mode.empty())
    warn(st, WarningKind::DispMode, "`disp` lacks its mode (" + disp_mode_names() + ")");
  else
    warn(st, WarningKind::DispMode, quoted(mode) + " is not a `disp` mode (" + disp_mode_names() + "), so nothing is shown");
}

// `next` may name its loop's variable; another name is a slip.
void check_next(State& st, const Statement& statement) {
  const std::string_view rest = statement.rest;
  const std::string_view word = first_word_view(rest);
  // The loop must still be on the stack when this runs. A bare `next`, or one with no open loop,
  // gets no warning about the name.
  const auto& loops = st.control.for_stack;
  if (!word.empty() && !loops.empty() && word != loops.back().variable)
    warn(st, WarningKind::LoopName, quoted("next " + std::string(word)) + " closes the loop of " +
                 quoted(loops.back().variable));
  check_leftover(st, rest_after_first_word_view(rest), "next", word, false);
}

// byte and word take the whole rest as the name, shown as the line has it.
void check_scalar_declaration(State& st, const Statement& s) {
  // The line is used only when it begins with this very keyword; a declaration in parentheses is
  // read from its own text. Because the whole rest is the name, `word two words` gives `two
  // words`, not `two`.
  const std::string_view keyword = s.first;
  std::string_view source = s.text;
  if (s.top && equals_lower_cased(first_word_view(s.line), keyword)) source = s.line;
  const std::string_view name = trimmed(rest_after_first_word_view(source));
  check_declared_name(st, name, keyword, !s.top);
}

// Goes on to the shape even when the `=` is missing. It calls check_shape, because check_statement
// would call the row's own check again without end.
void check_for(State& st, const Statement& s) {
  if (first_word_view(s.rest_after_word1()) != "=")
    warn(st, WarningKind::ForForm, "`for` reads `<variable> = <start> to <limit>`: the second word is not `=`");
  check_shape(st, s);
}

// Needs a statement that has a row; check_statement makes sure of that.
void check_shape(State& st, const Statement& s) {
  const std::string_view shape = s.row->operands;
  // A declaration at the top of the line names its variable as written there.
  const bool declaration = shape.starts_with('n');
  const std::string_view from =
      declaration && s.top && equals_lower_cased(first_word_view(s.line), s.first)
          ? rest_after_first_word_view(trimmed_view(s.line))
          : s.rest;
  check_operands(st, s, s.first, shape, from, !s.top);
}

// Without a row nothing tells what the statement reads, so it gets no check here.
void check_statement(State& st, const Statement& s) {
  if (s.row == nullptr) return;
  if (s.row->check != nullptr)
    s.row->check(st, s);
  else
    check_shape(st, s);
}

}  // namespace kiv
