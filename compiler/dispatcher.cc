/*
 * Translates a statement through its table row: a handler if the row has one, otherwise fixed
 * lines for the target.
 */
#include "dispatcher.h"

#include "diagnostics/next_step.h"
#include "errors.h"
#include "line_ends.h"
#include "state.h"
#include "statement.h"
#include "statement_table.h"

namespace kiv {

Pushed dispatch(State& st, const Statement& s) {
  if (s.row == nullptr) {
    report(st, kUnrecognized);
    note_unrecognized(st, s);
    return Pushed::Nothing;
  }
  if (s.row->handler != nullptr) return s.row->handler(st, s);
  // Reached only without a handler; these lines leave nothing on the stack.
  files::for_each_line_of(s.row->lines[index_of(st.profile.target)],
                          [&](std::string_view l) { emit(st, l); });
  return Pushed::Nothing;
}

Pushed dispatch(State& st, std::string_view statement, bool whole_line) {
  Statement s(statement, whole_line, st.profile.target);
  // The overload called next does not classify operands, so it must happen here first.
  s.classify_operands(st);
  return dispatch(st, s);
}

}  // namespace kiv
