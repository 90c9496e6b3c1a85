/*
 * Fills one Diagnostic held in the state for each error or warning, copies it to the records if
 * they are kept, and counts it. A note attaches to whatever was filled last, so it has to be sent
 * before the next error or warning.
 */
#include "errors.h"

#include <ostream>

#include "state.h"

namespace kiv {

namespace {

// Fills the state's last diagnostic and keeps a copy where records are kept.
Diagnostic& record(State& st, Severity severity, int line, int error, WarningKind kind,
                   std::string_view text, std::string_view symbol) {
  Diagnostic& d = st.last_diagnostic;
  d.file = line > 0 ? st.source_name : std::string();
  d.line = line;
  d.severity = severity;
  d.error = error;
  d.kind = kind;
  d.message = text;
  d.symbol = symbol;
  // The same Diagnostic is reused, so notes of the previous report must go before the copy is
  // pushed.
  d.notes.clear();
  if (st.records) st.records->push_back(d);
  return d;
}

}  // namespace

const char* error_message(int code) {
  static const char* const kMessages[] = {
      "General failure.",
      "Unknown variable.",
      "Add error.",
      "Invalid variable type.",
      "Can only store to variables.",
      "Instruction must be top statement.",
      "Invalid condition type.",
      "Unrecongnized command.",
      "Instruction can not top statement.",
  };
  // 8 is the last index of the table, so a new message needs a higher bound; code 9 gives message
  // 0, though the record keeps 9.
  if (code < 0 || code > 8) return kMessages[0];
  return kMessages[code];
}

void report(State& st, int code) {
  const Diagnostic& d = record(st, Severity::Error, st.line_number, code, WarningKind::None,
                               error_message(code), {});
  render_console_line(d, *st.console);
  ++st.error_count;
}

void warn(State& st, WarningKind kind, std::string_view text, std::string_view symbol) {
  warn_at(st, st.line_number, kind, text, symbol);
}

void warn_at(State& st, int line, WarningKind kind, std::string_view text,
             std::string_view symbol) {
  // Warnings carry -1 as their error, since 0 is already a real code.
  const Diagnostic& d = record(st, Severity::Warning, line, -1, kind, text, symbol);
  if (st.diagnostics) render_located(d, st.profile.program, *st.diagnostics);
  ++st.warning_count;
}

void warn_program(State& st, WarningKind kind, std::string_view text) {
  const Diagnostic& d = record(st, Severity::Warning, 0, -1, kind, text, {});
  if (st.diagnostics) render_located(d, st.profile.program, *st.diagnostics);
  ++st.warning_count;
}

void note(State& st, std::string_view text) {
  Diagnostic& d = st.last_diagnostic;
  d.notes.emplace_back(text);
  // The record was copied before this note came, so the note is added there too, ahead of the
  // repeat check below: a repeated note is still recorded.
  if (st.records && !st.records->empty()) st.records->back().notes.emplace_back(text);
  // A line that reaches the dispatcher twice can repeat its error: its note
  // is written once.
  if (st.last_note_line == d.line && st.last_note == text) return;
  st.last_note_line = d.line;
  st.last_note = text;
  if (st.diagnostics) render_note(d, text, st.profile.program, *st.diagnostics);
}

bool notes_wanted(const State& st) { return st.diagnostics != nullptr || st.records != nullptr; }

}  // namespace kiv
