#include "vars/element_index.h"

#include <string>

#include "expr/mulemw.h"
#include "state.h"
#include "vars/loads.h"
#include "vars/operand.h"

namespace kiv {

namespace {

// A pushed byte counts by its low byte only.
void clear_high_of_byte(State& st, const Operand& part, std::string_view clear) {
  if (part.is_stacked_byte()) emit(st, clear);
}

void take_into_hl(State& st, const Operand& part, Slot slot) {
  emit(st, slot == Slot::SavesHl ? "  EX (SP),HL" : "  POP HL");
  clear_high_of_byte(st, part, "  LD H,0");
}

void take_first_into_bc(State& st, const Operand& part, Slot slot) {
  if (slot == Slot::SavesHl) {
    emit(st, "  EX (SP),HL");
    emit(st, "  LD B,H");
    emit(st, "  LD C,L");
  } else {
    emit(st, "  POP BC");
  }
  clear_high_of_byte(st, part, "  LD B,0");
}

// An index into HL. -O: a byte variable is read as a word with the byte after
// it, whose half is cleared: one byte shorter than through A, and A is kept,
// so that the optimiser may drop the save of a value in A around it.
void index_into_hl(State& st, const Operand& part) {
  if (st.optimising && part.reachable && part.form == OperandForm::Variable && part.is_byte() &&
      part.named_shape != VarType::Shape::Undeclared && !part.names_permanent()) {
    emit(st, {"  LD HL,(var_", part.text, ")"});
    emit(st, "  LD H,0");
    return;
  }
  ldhl(st, part);
}

// first + second x d1. Step order: d1 into DE, second into HL, multiply,
// then add the first; a stacked second is multiplied straight from HL.
void matrix_offset(State& st, const Element& e) {
  const bool first_stacked = e.index().form == OperandForm::Stacked;
  const bool second_stacked = e.second().form == OperandForm::Stacked;
  const Operand& d1 = e.first_dimension();
  emit(st, "  PUSH DE");
  append_mulemw(st);
  if (first_stacked) emit(st, "  PUSH BC");  // sys_mulemw changes BC
  if (second_stacked) {
    emit(st, "  EX DE,HL");
    ldhl(st, d1);
  } else {
    ldhl(st, d1);
    emit(st, "  LD D,H");
    emit(st, "  LD E,L");
    index_into_hl(st, e.second());
  }
  emit(st, st.profile.call("sys_mulemw"));
  emit(st, "  EX DE,HL");
  if (first_stacked)
    emit(st, "  POP HL");
  else
    index_into_hl(st, e.index());
  emit(st, "  ADD HL,DE");
  emit(st, "  POP DE");
}

}  // namespace

void take_stacked_parts(State& st, const Element& e, Slot slot) {
  const Operand& index = e.index();
  if (!e.matrix) {
    if (index.form == OperandForm::Stacked) take_into_hl(st, index, slot);
    return;
  }
  // Both stacked: the first index lies on top (parts are pushed rightmost first).
  const bool first = index.form == OperandForm::Stacked;
  const bool second = e.second().form == OperandForm::Stacked;
  if (first && second) {
    take_first_into_bc(st, index, Slot::Freed);
    take_into_hl(st, e.second(), slot);
  } else if (first) {
    take_first_into_bc(st, index, slot);
  } else if (second) {
    take_into_hl(st, e.second(), slot);
  }
}

void element_number(State& st, const Element& e) {
  if (e.matrix)
    matrix_offset(st, e);
  else if (e.index().form != OperandForm::Stacked)
    index_into_hl(st, e.index());
}

}  // namespace kiv
