#include "diagnostics/program_flow.h"

#include <cctype>
#include <string>

#include "diagnostics/quoting.h"
#include "errors.h"
#include "state.h"
#include "text.h"

namespace kiv {

namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool is_space(char c) { return c == ' ' || c == '\t'; }

// Without the blanks and tabs around it.
std::string_view stripped(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

// The first word of an assembly line, blanks or tabs after it, and the rest.
std::string_view head(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && !is_space(s[i])) ++i;
  return s.substr(0, i);
}
std::string_view tail(std::string_view s) { return stripped(s.substr(head(s).size())); }

// Whether an assembly instruction never goes on to the next line: a return
// or a jump without a condition.
bool leaves(std::string_view instruction) {
  instruction = stripped(instruction.substr(0, instruction.find(';')));
  const std::string mnemonic = upper(head(instruction));
  const std::string_view operands = tail(instruction);
  const bool conditional = operands.find(',') != std::string_view::npos;
  if (mnemonic == "RET" || mnemonic == "RETI" || mnemonic == "RETN") return operands.empty();
  if (mnemonic == "JP" || mnemonic == "JR") return !conditional;
  // The shells' jump macro; JUMP_Z( and the like are conditional.
  return mnemonic.starts_with("JUMP_(");
}

}  // namespace

void check_assignment_condition(State& st, std::string_view line) {
  const std::string_view t = trimmed_view(line);
  const std::string word = lower_case(first_word_view(t));
  if (word != "if" && word != "while") return;
  const std::string_view condition = trimmed_view(rest_after_first_word_view(t));
  if (condition.size() < 2 || condition.front() != '(' || condition.back() != ')') return;
  const std::string_view inside = trimmed_view(condition.substr(1, condition.size() - 2));
  // One pair of parentheses around the whole condition, and no more.
  int depth = 0;
  for (char c : inside) {
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    if (depth < 0) return;
  }
  if (inside.empty() || inside.front() == '(' || second_word_view(inside) != "=") return;
  const std::string_view name = first_word_view(inside);
  const std::string_view value = trimmed_view(rest_after_first_word_view(rest_after_first_word_view(inside)));
  warn(st, WarningKind::AssignmentCondition,
       quoted(std::string(word) + " (" + std::string(inside) + ")") + " stores " + quoted(value) +
           " in " + quoted(name) + " and tests the value stored; to compare, write `==`: " +
           quoted(std::string(word) + " (" + std::string(name) + " == " + std::string(value) + ")"));
}

void follow_program_end(State& st, std::string_view line, bool statement) {
  std::string_view t = stripped(line);
  if (t.empty() || t.front() == ';') return;
  WarningState& w = st.warnings;
  if (statement) {
    w.last_code_line = st.line_number;
    w.last_code_leaves = lower_case(head(t)) == "goto";
    return;
  }
  // A label in column one, alone or with an instruction after it.
  if (!is_space(line.front()) && head(t).back() == ':') {
    t = tail(t);
    if (t.empty() || t.front() == ';') return;
  }
  // Directives and equates make no instruction.
  const std::string_view first = head(t);
  const std::string second = upper(head(tail(t)));
  if (first.starts_with('.') || first.starts_with('#') || second == "=" || second == "EQU" ||
      second == ".EQU")
    return;
  w.last_code_line = st.line_number;
  w.last_code_leaves = leaves(t);
}

void report_program_end(State& st) {
  const WarningState& w = st.warnings;
  if (w.last_code_line == 0 || w.last_code_leaves) return;
  warn_at(st, w.last_code_line, WarningKind::NoReturn,
          "the program runs on past its last line into the data after it: end it with the "
          "line `  RET` (or a `goto`)");
}

}  // namespace kiv
