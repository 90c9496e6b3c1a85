#include "dispatcher.h"

#include "errors.h"
#include "state.h"
#include "statement.h"
#include "statement_table.h"

namespace kiv {

namespace {

// An inline statement's lines, '\n' between them.
void write_lines(State& st, std::string_view text) {
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    emit(st, text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) return;
    start = nl + 1;
  }
}

}  // namespace

Pushed dispatch(State& st, const Statement& s) {
  if (s.row == nullptr) {
    report(st, kUnrecognized);
    return Pushed::Nothing;
  }
  if (s.row->handler != nullptr) return s.row->handler(st, s);
  write_lines(st, s.row->lines[index_of(st.profile.target)]);
  return Pushed::Nothing;
}

Pushed dispatch(State& st, std::string_view statement, bool whole_line) {
  return dispatch(st, Statement(statement, whole_line, st.profile.target));
}

}  // namespace kiv
