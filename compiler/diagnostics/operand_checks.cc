#include "diagnostics/operand_checks.h"

#include <string>

#include "diagnostics/quoting.h"
#include "diagnostics/next_step.h"
#include "errors.h"
#include "state.h"
#include "text.h"
#include "vars/operand.h"

namespace kiv {

namespace {

// What the checks see where the line held a quoted text.
constexpr std::string_view kQuotedText = "STR#";



constexpr CharSet kIndexOpen = "[{";
constexpr CharSet kNameEnd = "[]{},";

// A variable, a permanent or a string constant by name: an operand that
// begins with a small letter and is neither an element nor a pushed value.
bool is_named(const Operand& o) {
  return o.form == OperandForm::Variable || o.form == OperandForm::Permanent ||
         o.form == OperandForm::StringConstant;
}

// The string, array or matrix a plain name stands for (not one of its elements).
bool names_collection(const Operand& o) {
  return is_named(o) && VarType(o.named_shape).is_collection();
}

// A decimal or $-hexadecimal constant whose value does not fit in a byte.
bool exceeds_byte(std::string_view word) {
  // Examples: 255 and $FF fit, 256 and $100 do not; -128 fits, -129 does not. The sign is stripped
  // first, so a negative value is compared by its magnitude.
  long value = 0;
  std::string_view digits = word;
  const bool hex = digits.starts_with('$');
  const bool negative = !hex && digits.starts_with('-');
  if (hex || negative) digits.remove_prefix(1);
  // A lone "$" or "-" and anything longer than eight digits count as no constant, so they bring no
  // warning.
  if (digits.empty() || digits.size() > 8) return false;
  // Any other character, as in a label or register name, ends the test with false. The letters a
  // to f count only after "$".
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    value = value * (hex ? 16 : 10) + d;
  }
  return negative ? value > 128 : value > 255;
}

// How a character that no name may hold is named in a warning.
std::string describe(char c) {
  switch (c) {
    case ' ': return "a blank";
    case '\t': return "a tab";
    case '"':
    case '\'': return "a quote";
    case ';': return "`;` (a statement line takes no comment)";
    default: return "`" + std::string(1, c) + "`";
  }
}

}  // namespace

bool check_declared(State& st, std::string_view operand) {
  // The array's name and each index word, split at the brackets and commas;
  // a pointer's "^" or "*" is not part of its variable's name.
  bool undeclared = false;
  std::size_t start = 0;
  while (start <= operand.size()) {
    std::size_t end = find_any(operand, kNameEnd, start);
    if (end == std::string_view::npos) end = operand.size();
    std::string_view name = operand.substr(start, end - start);
    while (name.starts_with('^') || name.starts_with('*')) name.remove_prefix(1);
    if (!name.empty() && is_small_letter(name[0]) && !is_stacked_word(name) && !st.vars.find(name)) {
      if (st.warnings.undeclared.insert(name)) {
        warn(st, WarningKind::Undeclared, "undeclared variable " + quoted(name),
             "var_" + std::string(name));
        note_close_name(st, name);
      }
      undeclared = true;
    }
    start = end + 1;
  }
  return undeclared;
}

void check_byte_operand(State& st, const Operand& op, std::string_view statement,
                        bool word_refused) {
  const std::string_view operand = op.text;
  if (operand.empty() || op.form == OperandForm::Stacked || check_declared(st, operand)) return;
  // Built only for a warning: most operands are fine.
  const auto takes = [&] { return ": " + quoted(statement) + " takes a byte"; };
  if (operand == kQuotedText) {
    warn(st, WarningKind::OperandKind, "a quoted text is not a number" + takes());
  } else if (op.form == OperandForm::WordPointer) {
    if (!word_refused)
      warn(st, WarningKind::OperandKind, quoted(operand) + " reads a word" + takes() + ", write " +
                   quoted("^" + std::string(operand.substr(1))));
  } else if (is_named(op) || op.is_element()) {
    if (names_collection(op))
      warn(st, WarningKind::OperandKind, quoted(operand) + " is a string or an array, not a number" + takes());
    // A permanent variable is a word holding its cell's address; a byte load
    // reads the cell's byte, which is what a perm_byte holds.
    else if (!word_refused && op.is_word() && !op.names_permanent())
      warn(st, WarningKind::OperandKind, quoted(operand) + " is a word" + takes() + " and uses only its low byte");
  } else if (exceeds_byte(operand) && !(word_refused && op.is_word())) {
    warn(st, WarningKind::OperandKind, quoted(operand) + " does not fit in a byte" + takes());
  }
}

void check_number_operand(State& st, const Operand& op, std::string_view statement) {
  const std::string_view operand = op.text;
  if (operand.empty() || op.form == OperandForm::Stacked || check_declared(st, operand)) return;
  const auto shows = [&] { return ": " + quoted(statement) + " shows a number"; };
  if (operand == kQuotedText)
    warn(st, WarningKind::OperandKind, "a quoted text is not a number" + shows());
  else if (names_collection(op))
    warn(st, WarningKind::OperandKind, quoted(operand) + " is a string or an array, not a number" + shows());
}

void check_string_operand(State& st, const Operand& op, std::string_view statement) {
  const std::string_view operand = op.text;
  if (operand.empty() || op.form == OperandForm::Stacked || operand == kQuotedText ||
      check_declared(st, operand))
    return;
  if (op.named_shape == VarType::Shape::ByteArray || op.names_string_constant()) return;
  warn(st, WarningKind::OperandKind, quoted(operand) + " is not a string: " + quoted(statement) +
               " shows a string variable or a quoted text");
}

void check_declared_name(State& st, std::string_view name, std::string_view keyword,
                         bool in_part) {
  if (name.empty()) {
    warn(st, WarningKind::DeclaredName, quoted(keyword) + " declares a variable with an empty name" +
                 (in_part ? " (doubled parentheses such as `((a + b))` leave one)" : ""));
    return;
  }
  // The characters most likely to slip in are named first.
  for (char c : std::string_view(";\"'\t ")) {
    if (name.find(c) == std::string_view::npos) continue;
    warn(st, WarningKind::DeclaredName, "declared name " + quoted(name) + " is not a name: it holds " + describe(c) +
                 "; use letters, digits and `_`");
    return;
  }
  for (char c : name) {
    if (is_name_char(c)) continue;
    warn(st, WarningKind::DeclaredName, "declared name " + quoted(name) + " is not a name: it holds " + describe(c) +
                 "; use letters, digits and `_`");
    return;
  }
  if (keyword != "constr" && !is_small_letter(name[0]))
    warn(st, WarningKind::DeclaredName, "declared name " + quoted(name) +
                 " does not begin with a small letter: operands beginning with anything else "
                 "are taken as numbers, registers or labels, never as this variable");
}

}  // namespace kiv
