#include "vars/pointer_loads.h"

#include <string>

#include "errors.h"
#include "state.h"
#include "vars/elements.h"

namespace kiv {

namespace {

void zero_extend_a(State& st) {
  emit(st, "  LD H,0");
  emit(st, "  LD L,A");
}

void read_word_at_hl(State& st) { emit(st, st.profile.word_read_line); }

// A pushed byte cannot be an address; the lines go on as for a variable.
void reject_byte_address(State& st, const Address& address) {
  if (address.pushed_byte) report(st, kInvalidVariableType);
}

}  // namespace

Address pointer_address(const Operand& pointer) {
  return {pointer.address, std::string_view(pointer.text).substr(1), pointer.byte_address,
          &pointer};
}

Address permanent_address(const Operand& o) {
  Address a{AddressForm::Variable, o.text, false, &o};
  switch (o.form) {
    case OperandForm::Stacked:
      if (o.is_word())
        a.form = AddressForm::Stacked;
      else
        a.pushed_byte = true;
      break;
    case OperandForm::ArrayElement:
    case OperandForm::MatrixElement:
      a.form = AddressForm::Element;
      break;
    case OperandForm::Variable:
    case OperandForm::Permanent:
    case OperandForm::StringConstant:
      break;
    default:  // numbers, registers, labels and pointers are pasted as written
      a.form = AddressForm::Fixed;
  }
  return a;
}

void byte_pointer_load(State& st, const Address& address) {
  switch (address.form) {
    case AddressForm::Fixed:
      emit(st, {"  LD A,(", address.text, ")"});
      break;
    case AddressForm::Stacked:
      emit(st, "  POP HL");
      emit(st, "  LD A,(HL)");
      break;
    case AddressForm::Element:
      element_byte_pointer_load(st, *address.element);
      return;
    default:
      reject_byte_address(st, address);
      emit(st, {"  LD HL,(var_", address.text, ")"});
      emit(st, "  LD A,(HL)");
  }
  zero_extend_a(st);
}

void word_pointer_load(State& st, const Address& address) {
  switch (address.form) {
    case AddressForm::Fixed:
      emit(st, {"  LD HL,(", address.text, ")"});
      return;
    case AddressForm::Stacked:
      emit(st, "  POP HL");
      break;
    case AddressForm::Element:
      element_word_pointer_load(st, *address.element);
      return;
    default:
      reject_byte_address(st, address);
      emit(st, {"  LD HL,(var_", address.text, ")"});
  }
  read_word_at_hl(st);
}

void byte_pointer_store(State& st, const Address& address) {
  if (address.form == AddressForm::Fixed) {
    emit(st, {"  LD (", address.text, "),A"});
    return;
  }
  if (address.form == AddressForm::Element) {
    element_byte_pointer_store(st, *address.element);
    return;
  }
  // D carries the value while HL is made the address.
  emit(st, "  LD D,A");
  if (address.form == AddressForm::Stacked) {
    emit(st, "  POP HL");
  } else {
    reject_byte_address(st, address);
    emit(st, {"  LD HL,var_", address.text});
    read_word_at_hl(st);
  }
  emit(st, "  LD (HL),D");
}

void word_pointer_store(State& st, const Address& address) {
  if (address.form == AddressForm::Fixed) {
    emit(st, {"  LD (", address.text, "),HL"});
    return;
  }
  if (address.form == AddressForm::Element) {
    element_word_pointer_store(st, *address.element);
    return;
  }
  if (address.form == AddressForm::Stacked) {
    // The address was pushed by a parenthesised part: take it off the stack
    // rather than reading a variable named "word".
    emit(st, "  EX DE,HL");
    emit(st, "  POP HL");
    emit(st, "  LD (HL),E");
    emit(st, "  INC HL");
    emit(st, "  LD (HL),D");
    return;
  }
  // Low byte first: D takes L and goes to the lower address.
  emit(st, "  LD E,H");
  emit(st, "  LD D,L");
  emit(st, {"  LD HL,var_", address.text});
  read_word_at_hl(st);
  emit(st, "  LD (HL),D");
  emit(st, "  INC HL");
  emit(st, "  LD (HL),E");
}

}  // namespace kiv
