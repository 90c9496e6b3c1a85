/*
 * Turns error codes into numbered console lines and writes warnings to an optional diagnostics
 * stream, counting both in the shared State; a caller that reports must itself decide whether to
 * go on or return.
 */
#include "errors.h"

#include <ostream>

#include "state.h"

namespace kiv {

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
  // The bound 8 is the last index of kMessages and has to move with the table; 9 or -1 gets entry
  // 0.
  if (code < 0 || code > 8) return kMessages[0];
  return kMessages[code];
}

void report(State& st, int code) {
  *st.console << "line " << st.line_number << ", Error#" << code << " - " << error_message(code)
              << '\n';
  ++st.error_count;
}

void warn(State& st, std::string_view text) { warn_at(st, st.line_number, text); }

void warn_at(State& st, int line, std::string_view text) {
  // Without a diagnostics stream the text is dropped, yet the warning still counts.
  if (st.diagnostics)
    *st.diagnostics << st.source_name << ':' << line << ": warning: " << text << '\n';
  ++st.warning_count;
}

void warn_program(State& st, std::string_view text) {
  if (st.diagnostics) *st.diagnostics << st.profile.program << ": warning: " << text << '\n';
  ++st.warning_count;
}

}  // namespace kiv
