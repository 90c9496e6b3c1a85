#include "vars/loads.h"

#include <string>

#include "errors.h"
#include "relocation.h"
#include "state.h"
#include "vars/elements.h"
#include "vars/operand.h"
#include "vars/pointer_loads.h"

namespace kiv {

namespace {

// A permanent variable holds its cell's address; lda and sta reach the
// cell's low byte through it, keeping HL as the variable form does.
void permanent_cell_lda(State& st, std::string_view name) {
  emit(st, "  PUSH HL");
  emit(st, {"  LD HL,(var_", name, ")"});
  emit(st, "  LD A,(HL)");
  emit(st, "  POP HL");
}

void permanent_cell_sta(State& st, std::string_view name) {
  emit(st, "  PUSH HL");
  emit(st, {"  LD HL,(var_", name, ")"});
  emit(st, "  LD (HL),A");
  emit(st, "  POP HL");
}

// Numbers, characters, registers and labels are pasted into the instruction
// as written; so, for lda and sta, is a word pointer, which they do not know.
bool pasted(const Operand& o) {
  switch (o.form) {
    case OperandForm::Constant:
    case OperandForm::Character:
    case OperandForm::Register:
    case OperandForm::Label:
      return true;
    default:
      return false;
  }
}
bool pasted_by_byte_forms(const Operand& o) {
  return pasted(o) || o.form == OperandForm::WordPointer;
}

// An operand whose parts cannot be reached (see Operand::reachable) is
// refused before any line is written.
bool refused(State& st, const Operand& o) { return !o.reachable && refuse_unreachable(st, {&o}); }

}  // namespace

void lda(State& st, const Operand& o) {
  if (refused(st, o)) return;
  const std::string& op = o.text;
  if (o.form == OperandForm::BytePointer) {
    byte_pointer_load(st, pointer_address(o));
  } else if (pasted_by_byte_forms(o)) {
    emit(st, {"  LD A,", op});
  } else if (o.is_element()) {
    element_lda(st, o);
  } else if (o.is_stacked_word()) {
    report(st, kInvalidVariableType);  // a word on the stack does not fit in A
  } else if (o.form == OperandForm::Stacked) {
    emit(st, "  POP HL");
    emit(st, "  ld A,L");
  } else if (o.form == OperandForm::Permanent) {
    permanent_cell_lda(st, op);
  } else {
    emit(st, {"  LD A,(var_", op, ")"});
  }
}

void ldhl(State& st, const Operand& o) {
  if (refused(st, o)) return;
  const std::string& op = o.text;
  if (o.form == OperandForm::WordPointer) {
    word_pointer_load(st, pointer_address(o));
  } else if (o.names_permanent()) {
    word_pointer_load(st, permanent_address(o));
  } else if (o.form == OperandForm::BytePointer) {
    byte_pointer_load(st, pointer_address(o));
  } else if (o.is_byte()) {
    lda(st, o);
    emit(st, "  LD H,0");
    emit(st, "  LD L,A");
  } else if (pasted(o)) {
    emit(st, {"  LD HL,", op});
  } else if (o.is_element()) {
    element_ldhl(st, o);
  } else if (o.is_stacked_word()) {
    emit(st, "  POP HL");
  } else {
    emit(st, {"  LD HL,(var_", op, ")"});
  }
}

void sta(State& st, const Operand& o) {
  if (refused(st, o)) return;
  const std::string& op = o.text;
  if (o.form == OperandForm::BytePointer) {
    byte_pointer_store(st, pointer_address(o));
  } else if (pasted_by_byte_forms(o)) {
    emit(st, {"  LD ", op, ",A"});
  } else if (o.is_element()) {
    element_sta(st, o);
  } else if (o.form == OperandForm::Permanent) {
    permanent_cell_sta(st, op);
  } else {
    emit(st, {"  LD (var_", op, "),A"});
  }
}

void sthl(State& st, const Operand& o) {
  if (refused(st, o)) return;
  const std::string& op = o.text;
  if (o.form == OperandForm::WordPointer) {
    word_pointer_store(st, pointer_address(o));
  } else if (o.names_permanent()) {
    word_pointer_store(st, permanent_address(o));
  } else if (o.form == OperandForm::BytePointer) {
    byte_pointer_store(st, pointer_address(o));
  } else if (pasted(o)) {
    emit(st, {"  LD ", op, ",HL"});
  } else if (o.is_element()) {
    element_sthl(st, o);
  } else {
    emit(st, {"  LD (var_", op, "),HL"});
  }
}

void string_address(State& st, const Operand& o) {
  const std::string& op = o.text;
  if (o.names_string_constant()) {
    // A constant lies inside the program: the shells relocate its label.
    emit(st, {"  LD HL,", op});
    relocate_hl(st, KeepDe::Yes);
  } else if (o.is_stacked_word()) {
    emit(st, "  POP HL");
  } else {
    emit(st, {"  LD HL,var_", op});
  }
}

}  // namespace kiv
