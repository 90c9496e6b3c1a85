#include "vars/pointer_loads.h"

#include <string>

#include "errors.h"
#include "state.h"
#include "vars/elements.h"
#include "vars/operands.h"

namespace kiv {

namespace {

void zero_extend_a(State& st) {
  emit(st, "  LD H,0");
  emit(st, "  LD L,A");
}

void read_word_at_hl(State& st) { emit(st, st.profile.word_read_line); }

// A pushed byte cannot be an address; the lines go on as for a variable.
void reject_byte_address(State& st, std::string_view address) {
  if (address == "byte") report(st, kInvalidVariableType);
}

}  // namespace

void byte_pointer_load(State& st, std::string_view address) {
  if (is_pass_through(address)) {
    emit(st, {"  LD A,(", std::string(address), ")"});
  } else if (address == "word") {
    emit(st, "  POP HL");
    emit(st, "  LD A,(HL)");
  } else if (is_element(address)) {
    element_byte_pointer_load(st, address);
    return;
  } else {
    reject_byte_address(st, address);
    emit(st, {"  LD HL,(var_", address, ")"});
    emit(st, "  LD A,(HL)");
  }
  zero_extend_a(st);
}

void word_pointer_load(State& st, std::string_view address) {
  if (is_pass_through(address)) {
    emit(st, {"  LD HL,(", std::string(address), ")"});
    return;
  }
  if (address == "word") {
    emit(st, "  POP HL");
  } else if (is_element(address)) {
    element_word_pointer_load(st, address);
    return;
  } else {
    reject_byte_address(st, address);
    emit(st, {"  LD HL,(var_", address, ")"});
  }
  read_word_at_hl(st);
}

void byte_pointer_store(State& st, std::string_view address) {
  if (is_pass_through(address)) {
    emit(st, {"  LD (", std::string(address), "),A"});
    return;
  }
  if (is_element(address)) {
    element_byte_pointer_store(st, address);
    return;
  }
  // D carries the value while HL is made the address.
  emit(st, "  LD D,A");
  if (address == "word") {
    emit(st, "  POP HL");
  } else {
    reject_byte_address(st, address);
    emit(st, {"  LD HL,var_", address});
    read_word_at_hl(st);
  }
  emit(st, "  LD (HL),D");
}

void word_pointer_store(State& st, std::string_view address) {
  if (is_pass_through(address)) {
    emit(st, {"  LD (", std::string(address), "),HL"});
    return;
  }
  if (is_element(address)) {
    element_word_pointer_store(st, address);
    return;
  }
  if (address == "word") {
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
  emit(st, {"  LD HL,var_", address});
  read_word_at_hl(st);
  emit(st, "  LD (HL),D");
  emit(st, "  INC HL");
  emit(st, "  LD (HL),E");
}

}  // namespace kiv
