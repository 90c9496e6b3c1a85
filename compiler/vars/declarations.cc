#include "vars/declarations.h"

#include <cstdint>
#include <string>

#include "errors.h"
#include "state.h"
#include "text.h"

namespace kiv {

namespace {

// Text after the first word, blanks in front of it skipped.
std::string rest_of(std::string_view text) {
  return std::string(after_blanks_view(rest_after_first_word_view(text)));
}

// A size or dimension word. One that is no decimal number would count as 0
// and let the next variable overlap this one unnoticed, so it is reported.
int size_word(State& st, std::string_view text) {
  const std::string word = first_word(text);
  if (!is_decimal_number(word)) report(st, kInvalidVariableType);
  return text_to_number(word);
}

void declare_variable(State& st, std::string name, int size, ValueKind kind, VarType type,
                      bool text = false) {
  write_equate(st, name, size);
  st.vars.append(VarEntry{.name = std::move(name), .kind = kind, .type = std::move(type),
                          .quoted_text = false, .empty_text = false, .alias = {}, .size = size,
                          .text = text});
}

// byte and word take the whole rest as the name, inner blanks included. A
// trailing blank is dropped: it would make a name no operand can match.
void declare_scalar(State& st, std::string_view statement, int size, ValueKind kind,
                    VarType::Shape shape) {
  std::string name(without_trailing_blanks(rest_of(statement)));
  declare_variable(st, std::move(name), size, kind, {shape});
}

// barray, string, warray: "<keyword> <name> <n>".
void declare_array(State& st, std::string_view statement, int element_size, ValueKind kind,
                   bool text = false) {
  const std::string rest = rest_of(statement);
  const int n = size_word(st, rest_after_first_word(rest));
  declare_variable(st, first_word(rest), wrap16(element_size * n), kind,
                   {kind == ValueKind::Word ? VarType::Shape::WordArray : VarType::Shape::ByteArray}, text);
}

// bmatrix, wmatrix: "<keyword> <name> <d1> <d2>"; the type keeps d1 as written
// because element addressing reads it back.
void declare_matrix(State& st, std::string_view statement, int element_size, ValueKind kind) {
  const std::string rest = rest_of(statement);
  const std::string dims = rest_after_first_word(rest);
  const std::string d1 = first_word(dims);
  const int n1 = size_word(st, d1);
  const int n2 = size_word(st, rest_after_first_word(dims));
  VarType type{kind == ValueKind::Word ? VarType::Shape::WordMatrix : VarType::Shape::ByteMatrix, d1};
  declare_variable(st, first_word(rest), wrap16(element_size * wrap16(n1 * n2)), kind,
                   std::move(type));
}

}  // namespace

void write_equate(State& st, std::string_view name, int size) {
  std::string line = "var_";
  line.append(name).append("  =  ").append(st.area).append(" + ");
  line.append(std::to_string(st.offset));
  emit(st, line);
  st.offset = wrap16(st.offset + size);
}

void declare_byte(State& st, std::string_view statement) {
  declare_scalar(st, statement, 1, ValueKind::Byte, VarType::Shape::Byte);
}
void declare_word(State& st, std::string_view statement) {
  declare_scalar(st, statement, 2, ValueKind::Word, VarType::Shape::Word);
}
void declare_barray(State& st, std::string_view statement) { declare_array(st, statement, 1, ValueKind::Byte); }
void declare_string(State& st, std::string_view statement) {
  declare_array(st, statement, 1, ValueKind::Byte, true);
}
void declare_warray(State& st, std::string_view statement) { declare_array(st, statement, 2, ValueKind::Word); }
void declare_bmatrix(State& st, std::string_view statement) { declare_matrix(st, statement, 1, ValueKind::Byte); }
void declare_wmatrix(State& st, std::string_view statement) { declare_matrix(st, statement, 2, ValueKind::Word); }

}  // namespace kiv
