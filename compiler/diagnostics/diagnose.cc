#include "diagnostics/diagnose.h"

#include <algorithm>
#include <charconv>

#include "classifier.h"
#include "diagnostics/calculator_checks.h"
#include "diagnostics/line_form.h"
#include "diagnostics/open_blocks.h"
#include "diagnostics/program_flow.h"
#include "diagnostics/statement_checks.h"
#include "errors.h"
#include "state.h"
#include "statement.h"

namespace kiv {

namespace {

// The statement as its writer sees it, which is what the checks read and
// show: a quoted text of this line as STR# (its label says nothing to the
// writer) and a parenthesised part as byte, whichever kind it left. Empty
// when the statement holds neither.
std::string as_written(const State& st, std::string_view text) {
  const int first = st.warnings.first_string, end = st.string_counter;
  const bool words = st.warnings.word_parts;
  if (first == end && !words) return {};
  std::string out;
  bool changed = false;
  for (std::size_t i = 0; i < text.size();) {
    const bool starts_token = i == 0 || !is_name_char(text[i - 1]);
    if (starts_token && first != end && text.compare(i, 3, "STR") == 0) {
      int n = -1;
      const char* digits = text.data() + i + 3;
      const auto [ptr, ec] = std::from_chars(digits, text.data() + text.size(), n);
      const std::size_t j = static_cast<std::size_t>(ptr - text.data());
      if (ec == std::errc() && n >= first && n < end && (j == text.size() || !is_name_char(text[j]))) {
        out += "STR#";
        i = j;
        changed = true;
        continue;
      }
    }
    if (starts_token && words && text.compare(i, 4, "word") == 0 &&
        (i + 4 == text.size() || !is_name_char(text[i + 4]))) {
      out += "byte";
      i += 4;
      changed = true;
      continue;
    }
    out += text[i++];
  }
  return changed ? out : std::string();
}

void check_as_written(State& st, const Statement& s) {
  // Words run together around a tab: the statement's other checks would
  // only repeat that.
  if (s.text.find('\t') != std::string_view::npos) {
    if (!st.warnings.tab_reported) st.warnings.tab_reported = check_tab(st, s.text);
    return;
  }
  check_statement(st, s);
}

}  // namespace

void check_line(State& st, std::string_view line) {
  WarningState& w = st.warnings;
  w.check_statements = false;
  if (!st.diagnostics) return;
  const bool statement = is_statement_line(line, st.case_mode);
  follow_program_end(st, line, statement);
  if (!statement) return;
  // A line meant as a label or an instruction says nothing as a statement.
  const AsmWords words = asm_words(line);
  if (check_label_line(st, words) || check_z80_line(st, line, words)) return;
  check_assignment_condition(st, line);
  w.check_statements = true;
  w.tab_reported = false;
  w.first_string = st.string_counter;
  w.word_parts = false;
}

void check_line_statement(State& st, const Statement& s) {
  if (!st.warnings.check_statements) return;
  check_calculator_statement(st, s);
  const std::string written = as_written(st, s.text);
  if (written.empty()) return check_as_written(st, s);
  Statement shown(written, s.top, st.profile.target, s.line);
  shown.classify_operands(st, true);
  check_as_written(st, shown);
}

void note_part_kind(State& st, Pushed kind) {
  if (kind == Pushed::Word) st.warnings.word_parts = true;
}

void check_end_of_source(State& st) {
  if (!st.diagnostics) return;
  report_open_blocks(st);
  report_program_end(st);
  check_calculator_end(st);
}

std::string header_description(State& st, std::string_view description) {
  std::string text(description);
  if (text.find('"') == std::string::npos) return text;
  std::replace(text.begin(), text.end(), '"', '\'');
  warn_program(st, WarningKind::Description, "the description's `\"` would end its text in the header's .db line; "
                   "it is written as `'`");
  return text;
}

}  // namespace kiv
