#include "vars/assignment.h"

#include <string>

#include "state.h"
#include "vars/stack_values.h"
#include "text.h"
#include "vars/loads.h"
#include "vars/operand.h"
#include "vars/strings.h"

namespace kiv {

namespace {

// A string variable or constant: the assignment copies its text.
bool is_string(const Operand& o) {
  return o.named_shape == VarType::Shape::StringConstant ||
         o.named_shape == VarType::Shape::ByteArray;
}

// Parts are translated rightmost first, so the destination's pushed values
// lie above the source's. These bring the source's values (one or two) above
// the destination's (one or two), each keeping its own order, so that the
// source's load pops first, as the loads expect.
void raise_source_values(State& st, int source_pops, int destination_pops) {
  if (source_pops == 1 && destination_pops == 1) {
    emit(st, "  POP HL");
    emit(st, "  EX (SP),HL");
    emit(st, "  PUSH HL");
  } else if (source_pops == 1 && destination_pops == 2) {
    emit(st, "  POP HL");
    emit(st, "  POP DE");
    emit(st, "  EX (SP),HL");
    emit(st, "  EX DE,HL");
    emit(st, "  EX (SP),HL");
    emit(st, "  PUSH HL");
    emit(st, "  PUSH DE");
  } else if (source_pops == 2 && destination_pops == 1) {
    emit(st, "  POP HL");
    emit(st, "  POP DE");
    emit(st, "  EX (SP),HL");
    emit(st, "  PUSH HL");
    emit(st, "  PUSH DE");
  } else if (source_pops == 2 && destination_pops == 2) {
    emit(st, "  POP HL");
    emit(st, "  POP DE");
    emit(st, "  POP BC");
    emit(st, "  EX DE,HL");
    emit(st, "  EX (SP),HL");
    emit(st, "  PUSH DE");
    emit(st, "  PUSH HL");
    emit(st, "  PUSH BC");
  }
}

// The store of a word value leaves HL as it found it. A byte destination
// takes L through A.
bool word_value_store_keeps_hl(const Operand& destination) {
  if (destination.is_word()) return word_store_keeps_hl(destination);
  return !destination.is_element() && !(destination.form == OperandForm::BytePointer &&
                                        destination.address != AddressForm::Fixed);
}

// A parenthesised assignment pushes the stored value. When the store changes
// HL, the value is pushed before it: under the destination's pushed values,
// which the store still has to take, and HL keeps the value for the store.
void push_value_under_destination(State& st, int destination_pops) {
  if (destination_pops == 0) {
    emit(st, "  PUSH HL");
    return;
  }
  emit(st, "  LD D,H");
  emit(st, "  LD E,L");
  if (destination_pops == 2) emit(st, "  POP BC");
  emit(st, "  EX (SP),HL");
  emit(st, "  PUSH HL");
  if (destination_pops == 2) emit(st, "  PUSH BC");
  emit(st, "  EX DE,HL");
}


// HL into a destination of either kind. A byte destination takes the low
// byte only, so the byte after it is never overwritten.
void store_word_value(State& st, const Operand& destination) {
  if (destination.is_word()) {
    sthl(st, destination);
    return;
  }
  emit(st, "  LD A,L");
  sta(st, destination);
}

// What a store takes off the stack: "byte" and "word" name variables there.
int store_pops(const Operand& destination) {
  return destination.form == OperandForm::Stacked ? 0 : destination.pops;
}

}  // namespace

bool destination_lowered(const State& st, std::string_view word) {
  return st.case_mode == CaseMode::Inverted && !word.empty() && word[0] >= 'A' && word[0] <= 'Z';
}

std::string destination_as_meant(const State& st, std::string_view word) {
  return destination_lowered(st, word) ? lower_case(word) : std::string(word);
}

Pushed assign(State& st, const Operand& to, const Operand& from, bool whole_line) {
  if (refuse_unreachable(st, {&to, &from})) return Pushed::Nothing;

  if (!to.square_bracket && !from.square_bracket && (is_string(to) || is_string(from))) {
    string_copy(st, to, from);
    return Pushed::Nothing;
  }
  const int destination_pops = store_pops(to);
  if (from.pops > 0) raise_source_values(st, from.pops, destination_pops);

  if (from.is_word() || to.is_word()) {
    ldhl(st, from);
    if (!whole_line && !word_value_store_keeps_hl(to)) {
      push_value_under_destination(st, destination_pops);
      store_word_value(st, to);
      return Pushed::Word;
    }
    store_word_value(st, to);
    if (!whole_line) emit(st, "  PUSH HL");
    return Pushed::Word;
  }
  // Both are classified already (and neither refused): the loads take them
  // as they are.
  lda(st, from);
  sta(st, to);
  if (!whole_line) {
    // The store through a pointer variable reads the pointer through A;
    // the value waits in D.
    if (!byte_store_keeps_a(to)) emit(st, "  LD A,D");
    emit(st, "  LD H,0");
    emit(st, "  LD L,A");
    emit(st, "  PUSH HL");
  }
  return Pushed::Byte;
}

void inc_dec(State& st, const Operand& operand, bool increment) {
  if (refuse_unreachable(st, {&operand})) return;
  // inc/dec read and write the same operand: a second copy of what its address takes.
  copy_stack_values(st, store_pops(operand), "DE");
  if (operand.is_word()) {
    ldhl(st, operand);
    emit(st, increment ? "  INC HL" : "  DEC HL");
    sthl(st, operand);
  } else {
    lda(st, operand);
    emit(st, increment ? "  INC A" : "  DEC A");
    sta(st, operand);
  }
}

Pushed first_last_byte(State& st, const Operand& operand, bool high) {
  ldhl(st, operand);
  emit(st, high ? "  LD A,H" : "  LD A,L");
  emit(st, "  LD H,0");
  emit(st, "  LD L,A");
  emit(st, "  PUSH HL");
  return Pushed::Byte;
}

}  // namespace kiv
