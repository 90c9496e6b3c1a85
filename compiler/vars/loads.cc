#include "vars/loads.h"

#include <string>

#include "errors.h"
#include "relocation.h"
#include "state.h"
#include "text.h"
#include "vars/elements.h"
#include "vars/operand.h"
#include "vars/operands.h"
#include "vars/pointer_loads.h"

namespace kiv {

namespace {

// A permanent variable holds its cell's address; lda and sta reach the
// cell's low byte through it, keeping HL as the variable form does.
void permanent_cell_lda(State& st, std::string_view name) {
  emit(st, "  PUSH HL");
  emit(st, "  LD HL,(" + var(name) + ")");
  emit(st, "  LD A,(HL)");
  emit(st, "  POP HL");
}

void permanent_cell_sta(State& st, std::string_view name) {
  emit(st, "  PUSH HL");
  emit(st, "  LD HL,(" + var(name) + ")");
  emit(st, "  LD (HL),A");
  emit(st, "  POP HL");
}

// An element whose parts cannot be reached (see Operand::reachable) is
// refused before any line is written; this also bounds how deep the element
// forms, which load their indices through these translators, call in.
bool refused(State& st, const std::string& op) {
  if (op.find_first_of("[{") == std::string::npos) return false;
  const Operand o = classify(st, op);
  return refuse_unreachable(st, {&o});
}

}  // namespace

void lda(State& st, std::string_view text) {
  const std::string op = first_word(text);
  if (refused(st, op)) return;
  if (op.starts_with('^')) {
    byte_pointer_load(st, drop_first_char(op));
  } else if (is_pass_through(op)) {
    emit(st, "  LD A," + op);
  } else if (is_element(op)) {
    element_lda(st, op);
  } else if (op == "word") {
    report(st, kInvalidVariableType);  // a word on the stack does not fit in A
  } else if (op == "byte") {
    emit(st, "  POP HL");
    emit(st, "  ld A,L");
  } else if (is_permanent(st, op)) {
    permanent_cell_lda(st, op);
  } else {
    emit(st, "  LD A,(" + var(op) + ")");
  }
}

void ldhl(State& st, std::string_view text) {
  const std::string op = first_word(text);
  if (refused(st, op)) return;
  if (op.starts_with('*')) {
    word_pointer_load(st, drop_first_char(op));
  } else if (is_permanent(st, op)) {
    word_pointer_load(st, op);
  } else if (op.starts_with('^')) {
    byte_pointer_load(st, drop_first_char(op));
  } else if (kind_of(st, op) == 'b') {
    lda(st, op);
    emit(st, "  LD H,0");
    emit(st, "  LD L,A");
  } else if (is_pass_through(op)) {
    emit(st, "  LD HL," + op);
  } else if (is_element(op)) {
    element_ldhl(st, op);
  } else if (op == "word") {
    emit(st, "  POP HL");
  } else {
    emit(st, "  LD HL,(" + var(op) + ")");
  }
}

void sta(State& st, std::string_view text) {
  const std::string op = first_word(text);
  if (refused(st, op)) return;
  if (op.starts_with('^')) {
    byte_pointer_store(st, drop_first_char(op));
  } else if (is_pass_through(op)) {
    emit(st, "  LD " + op + ",A");
  } else if (is_element(op)) {
    element_sta(st, op);
  } else if (is_permanent(st, op)) {
    permanent_cell_sta(st, op);
  } else {
    emit(st, "  LD (" + var(op) + "),A");
  }
}

void sthl(State& st, std::string_view text) {
  const std::string op = first_word(text);
  if (refused(st, op)) return;
  if (op.starts_with('*')) {
    word_pointer_store(st, drop_first_char(op));
  } else if (is_permanent(st, op)) {
    word_pointer_store(st, op);
  } else if (op.starts_with('^')) {
    byte_pointer_store(st, drop_first_char(op));
  } else if (is_pass_through(op)) {
    emit(st, "  LD " + op + ",HL");
  } else if (is_element(op)) {
    element_sthl(st, op);
  } else {
    emit(st, "  LD (" + var(op) + "),HL");
  }
}

void string_address(State& st, std::string_view text) {
  const std::string op = first_word(text);
  if (type_of(st, op) == "constr") {
    // A constant lies inside the program: the shells relocate its label.
    emit(st, "  LD HL," + op);
    relocate_hl(st, KeepDe::Yes);
  } else if (op == "word") {
    emit(st, "  POP HL");
  } else {
    emit(st, "  LD HL," + var(op));
  }
}

}  // namespace kiv
