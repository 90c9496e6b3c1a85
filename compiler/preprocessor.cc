#include "preprocessor.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "classifier.h"
#include "diagnostics/diagnose.h"
#include "dispatcher.h"
#include "expr/control.h"
#include "line_scan.h"
#include "state.h"
#include "statement.h"
#include "statement_table.h"
#include "text.h"
#include "vars/strings.h"

namespace kiv {

namespace {

void write_echo(State& st, std::string_view line) {
  char number[16];
  const auto end = std::to_chars(number, number + sizeof number, st.line_number).ptr;
  st.echo.assign("; line ");
  st.echo.append(number, end);
  st.echo.append(" :");
  st.echo.append(line);
  emit(st, st.echo);
}

}  // namespace

void preprocess(State& st, std::string_view line) {
  write_echo(st, line);
  const Target target = st.profile.target;
  // Each statement is taken apart once, its operands classified once, into
  // the record both the line checks and the dispatcher read.
  auto translate = [&](Statement&& s) {
    s.classify_operands(st);
    check_line_statement(st, s);
    return dispatch(st, s);
  };
  auto before_parts = [&](const Statement& whole) {
    if (whole.keyword != nullptr && whole.keyword->before_parts != nullptr)
      whole.keyword->before_parts(st, whole);
  };
  // Most lines hold neither: they go on as they are, one record for both
  // steps of a while.
  if (find_any(line, kQuoteOrParenthesis) == std::string_view::npos) {
    Statement whole(line, true, target, line);
    before_parts(whole);
    translate(std::move(whole));
    return;
  }
  before_parts(Statement(line, true, target, line));
  const std::string_view rest = scan_line(
      line, st.scan, [&](std::string_view quoted) { return string_constant(st, quoted); },
      [&](std::string_view part) -> std::string_view {
        const Pushed kind = translate(Statement(part, false, target, line));
        note_part_kind(st, kind);
        return kind == Pushed::Word ? "word" : "byte";
      });
  translate(Statement(rest, true, target, line));
}

}  // namespace kiv
