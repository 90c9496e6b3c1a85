#include "diagnostics/diagnose.h"

#include <algorithm>

#include "classifier.h"
#include "diagnostics/line_form.h"
#include "diagnostics/line_statements.h"
#include "diagnostics/open_blocks.h"
#include "diagnostics/statement_checks.h"
#include "errors.h"
#include "state.h"

namespace kiv {

void check_line(State& st, std::string_view line) {
  if (!st.diagnostics) return;
  if (!is_statement_line(line, st.case_mode)) return;
  // A line meant as a label or an instruction says nothing as a statement.
  const AsmWords words = asm_words(line);
  if (check_label_line(st, words) || check_z80_line(st, line, words)) return;
  bool tab_reported = false;
  for_each_statement(line, st.check_scan, [&](const LineStatement& s) {
    // Words run together around a tab: the statement's other checks would
    // only repeat that.
    if (s.text.find('\t') != std::string_view::npos) {
      if (!tab_reported) tab_reported = check_tab(st, s.text);
      return;
    }
    check_statement(st, s, line);
  });
}

void check_line_end(State& st) {
  if (st.diagnostics) note_opened_blocks(st, st.line_number);
}

void check_end_of_source(State& st) {
  if (!st.diagnostics) return;
  report_open_blocks(st);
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
