// The element forms of lda, sta, ldhl and sthl and of the pointer loads and
// stores. Byte forms address base + element number, word forms base + 2 x
// element number; words in elements are stored high byte first.
#include "vars/elements.h"

#include <string>

#include "relocation.h"
#include "state.h"
#include "errors.h"
#include "vars/element_index.h"
#include "vars/loads.h"
#include "vars/operand.h"

namespace kiv {

namespace {

// A string constant lies in the program: its elements are reached through
// its (relocated) address instead of a variable.
bool is_constant_string(const Operand& o) {
  return !o.element.matrix && o.type.is(VarType::Shape::StringConstant);
}

// A string constant's (relocated) address into HL.
void constant_address(State& st, const Element& e) {
  emit(st, {"  LD HL,", e.name});
  relocate_hl(st, KeepDe::Yes);
}

enum class Access { Bytes, Words };

// The element of an operand, for a load or store of the given access.
const Element& prepare_element(State& st, const Operand& o, Access access) {
  if (access == Access::Bytes && o.kind != o.element.name_kind) report(st, kInvalidVariableType);
  return o.element;
}

// Leaves the array base and the element number in DE and HL (either way
// round), ready for "ADD HL,DE". A stacked index is already in HL.
void array_base_and_number(State& st, const Operand& o) {
  const Element& e = o.element;
  const bool constant = is_constant_string(o);
  if (e.index().form == OperandForm::Stacked) {
    if (constant) {
      emit(st, "  EX DE,HL");
      constant_address(st, e);
    } else {
      emit(st, {"  LD DE,var_", e.name});
    }
    return;
  }
  if (constant) {
    constant_address(st, e);
    emit(st, "  EX DE,HL");
  } else {
    emit(st, {"  LD DE,var_", e.name});
  }
  element_number(st, e);
}

void word_base_into_hl(State& st, const Operand& o) {
  const Element& e = o.element;
  if (is_constant_string(o))
    constant_address(st, e);
  else
    emit(st, {"  LD HL,var_", e.name});
}

// A part read from a register must be read before the base takes HL or DE.
bool reads_register(const Element& e) {
  return e.index().form == OperandForm::Register ||
         (e.matrix && (e.second().form == OperandForm::Register ||
                       e.first_dimension().form == OperandForm::Register));
}

// HL := base + 2 x element number; changes DE.
void word_element_address(State& st, const Operand& o) {
  const Element& e = o.element;
  if (st.optimising && !is_constant_string(o) && !reads_register(e)) {
    // -O: the number first, doubled where it is, the base added last; nothing
    // is saved on the stack around it.
    element_number(st, e);
    emit(st, "  ADD HL,HL");
    emit(st, {"  LD DE,var_", e.name});
    emit(st, "  ADD HL,DE");
    return;
  }
  if (e.has_stacked_part()) {
    element_number(st, e);
    emit(st, "  LD D,H");
    emit(st, "  LD E,L");
    word_base_into_hl(st, o);
  } else {
    word_base_into_hl(st, o);
    emit(st, "  PUSH HL");
    element_number(st, e);
    emit(st, "  LD D,H");
    emit(st, "  LD E,L");
    emit(st, "  POP HL");
  }
  emit(st, "  ADD HL,DE");
  emit(st, "  ADD HL,DE");
}

// DE := the element word at HL (high byte first); HL is left on its low byte.
void read_element_word_into_de(State& st) {
  emit(st, "  LD D,(HL)");
  emit(st, "  INC HL");
  emit(st, "  LD E,(HL)");
}

// HL := the element's word, keeping AF and DE.
void load_element_word(State& st, const Operand& o) {
  const Element& e = prepare_element(st, o, Access::Words);
  take_stacked_parts(st, e, Slot::Freed);
  emit(st, "  PUSH AF");
  emit(st, "  PUSH DE");
  word_element_address(st, o);
  read_element_word_into_de(st);
  emit(st, "  LD H,D");
  emit(st, "  LD L,E");
  emit(st, "  POP DE");
  emit(st, "  POP AF");
}

}  // namespace

void element_lda(State& st, const Operand& o) {
  const Element& e = prepare_element(st, o, Access::Bytes);
  if (e.has_stacked_part())
    take_stacked_parts(st, e, Slot::SavesHl);
  else
    emit(st, "  PUSH HL");
  emit(st, "  PUSH DE");
  if (e.matrix) {
    emit(st, {"  LD DE,var_", e.name});
    element_number(st, e);
  } else {
    array_base_and_number(st, o);
  }
  emit(st, "  ADD HL,DE");
  emit(st, "  LD A,(HL)");
  emit(st, "  POP DE");
  emit(st, "  POP HL");
}

void element_sta(State& st, const Operand& o) {
  const Element& e = prepare_element(st, o, Access::Bytes);
  take_stacked_parts(st, e, Slot::Freed);
  emit(st, "  PUSH AF");
  if (e.matrix) {
    element_number(st, e);
    emit(st, {"  LD DE,var_", e.name});
  } else {
    array_base_and_number(st, o);
  }
  emit(st, "  ADD HL,DE");
  emit(st, "  POP AF");
  emit(st, "  LD (HL),A");
}

void element_ldhl(State& st, const Operand& o) { load_element_word(st, o); }

void element_sthl(State& st, const Operand& o) {
  const Element& e = prepare_element(st, o, Access::Words);
  if (!e.has_stacked_part()) {
    emit(st, "  PUSH DE");
    emit(st, "  PUSH AF");
    emit(st, "  PUSH HL");
    word_element_address(st, o);
    emit(st, "  POP DE");
    emit(st, "  LD (HL),D");
    emit(st, "  INC HL");
    emit(st, "  LD (HL),E");
    emit(st, "  POP AF");
    emit(st, "  POP DE");
    return;
  }
  // The value takes the index's slot, below the saved AF and DE: restore
  // those first, then trade the value and DE through that slot.
  take_stacked_parts(st, e, Slot::SavesHl);
  emit(st, "  PUSH AF");
  emit(st, "  PUSH DE");
  word_element_address(st, o);
  emit(st, "  POP DE");
  emit(st, "  POP AF");
  emit(st, "  EX (SP),HL");
  emit(st, "  EX DE,HL");
  emit(st, "  EX (SP),HL");
  emit(st, "  LD (HL),D");
  emit(st, "  INC HL");
  emit(st, "  LD (HL),E");
  emit(st, "  POP DE");
}

void element_byte_pointer_load(State& st, const Operand& o) {
  load_element_word(st, o);
  emit(st, "  LD A,(HL)");
  emit(st, "  LD H,0");
  emit(st, "  LD L,A");
}

void element_word_pointer_load(State& st, const Operand& o) {
  load_element_word(st, o);
  emit(st, st.profile.word_read_line);
}

// The element holds the target's address (high byte first); A is stored there.
void element_byte_pointer_store(State& st, const Operand& o) {
  const Element& e = prepare_element(st, o, Access::Words);
  take_stacked_parts(st, e, Slot::Freed);
  emit(st, "  PUSH AF");
  word_element_address(st, o);
  read_element_word_into_de(st);
  emit(st, "  EX DE,HL");
  emit(st, "  POP AF");
  emit(st, "  LD (HL),A");
}

// The element holds the target's address (high byte first); HL is stored
// there low byte first, as every pointer target holds its word. Keeps AF.
void element_word_pointer_store(State& st, const Operand& o) {
  const Element& e = prepare_element(st, o, Access::Words);
  if (e.has_stacked_part())
    take_stacked_parts(st, e, Slot::SavesHl);
  else
    emit(st, "  PUSH HL");
  emit(st, "  PUSH AF");
  word_element_address(st, o);
  read_element_word_into_de(st);
  emit(st, "  POP AF");
  emit(st, "  POP HL");
  emit(st, "  EX DE,HL");
  emit(st, "  LD (HL),E");
  emit(st, "  INC HL");
  emit(st, "  LD (HL),D");
}

}  // namespace kiv
