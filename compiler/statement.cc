#include "statement.h"

#include "statement_table.h"

namespace kiv {

namespace {

const StatementRow* keyword_of(const Statement& s) {
  const StatementRow* key = find_statement(s.first);
  return key != nullptr && key->kind == WordKind::Keyword ? key : nullptr;
}

const StatementRow* row_of(const Statement& s, Target target) {
  const StatementRow* op = find_statement(s.second);
  if (op != nullptr && op->kind == WordKind::Operator && op->targets.has(target)) return op;
  if (s.keyword != nullptr && s.keyword->targets.has(target)) return s.keyword;
  return nullptr;
}

}  // namespace

Statement::Statement(std::string_view statement, bool whole_line, Target target,
                     std::string_view source_line)
    : text(trimmed_view(statement)),
      top(whole_line),
      line(source_line),
      first(lower_case(first_word_view(text))),
      second(lower_case(second_word_view(text))),
      last(last_word_view(text)),
      rest(rest_after_first_word_view(text)),
      rest_trimmed(trimmed_view(rest)),
      word1(first_word_view(rest)),
      row(nullptr),
      keyword(keyword_of(*this)) {
  row = row_of(*this, target);
}

}  // namespace kiv
