// length, concatstr, sub and the string copy: all work on string addresses
// and leave the work to the Z80 block instructions at run time.
#include "vars/strings.h"

#include <string>

#include "errors.h"
#include "state.h"
#include "vars/loads.h"
#include "vars/operand.h"

namespace kiv {

namespace {

std::string next_loop_label(State& st) { return "sys_loop" + std::to_string(take_loop_label(st)); }

void de_from_hl(State& st) {
  emit(st, "  LD D,H");
  emit(st, "  LD E,L");
}

// The string-address load of a stacked address pops it.
bool address_is_stacked(const Operand& o) { return o.is_stacked_word() && !o.names_string_constant(); }

// HL := address of the string's terminating zero + 1 (BC runs down from $FFFF).
void scan_past_zero(State& st) {
  emit(st, "  LD BC,$FFFF");
  emit(st, "  LD A,0");
  emit(st, "  CPIR");
}

// Copies the first byte unconditionally: only safe when it is not the zero.
void copy_loop_from_nonempty(State& st, const std::string& loop) {
  emit(st, {loop, ":"});
  emit(st, "  LDI");
  emit(st, "  LD A,(HL)");
  emit(st, "  CP 0");
  emit(st, {"  JR NZ,", loop});
  emit(st, "  LD (DE),A");
}

// Tests each byte before moving on, so an empty source copies only its zero.
void copy_loop_testing_each_byte(State& st, const std::string& loop) {
  emit(st, {loop, ":"});
  emit(st, "  LD A,(HL)");
  emit(st, "  LDI");
  emit(st, "  CP 0");
  emit(st, {"  JR NZ,", loop});
}

// The count as it reaches BC is not 0: a decimal word of up to three
// characters travels through A, so only its low byte counts.
bool count_is_nonzero_constant(const Operand& count) {
  const int value = count.decimal;
  if (value < 0) return false;
  if (count.is_byte()) return value % 256 != 0;
  return value >= 1 && value <= 65535;
}

// LDIR with BC = 0 would move 65536 bytes: a zero count skips it. The skip
// labels are a family of their own, so that a guard does not move the
// numbers of later loop labels.
void block_copy_unless_zero_count(State& st) {
  const std::string skip = "sys_subskip" + std::to_string(st.control.sub_skip_counter++);
  emit(st, "  LD A,B");
  emit(st, "  OR C");
  emit(st, {"  JR Z,", skip});
  emit(st, "  LDIR");
  emit(st, {skip, ":"});
}

}  // namespace

void string_copy(State& st, const Operand& destination, const Operand& source) {
  string_address(st, destination);
  de_from_hl(st);
  string_address(st, source);
  const std::string loop = next_loop_label(st);
  if (source.nonempty_constant)
    copy_loop_from_nonempty(st, loop);
  else
    copy_loop_testing_each_byte(st, loop);
}

Pushed length(State& st, const Operand& operand) {
  if (address_is_stacked(operand)) {
    // The address can be popped only once: DE keeps it for the subtraction.
    string_address(st, operand);
    de_from_hl(st);
    scan_past_zero(st);
  } else {
    string_address(st, operand);
    scan_past_zero(st);
    emit(st, "  PUSH HL");
    string_address(st, operand);
    de_from_hl(st);
    emit(st, "  POP HL");
  }
  emit(st, "  OR A");
  emit(st, "  SBC HL,DE");
  emit(st, "  DEC HL");
  emit(st, "  PUSH HL");
  return Pushed::Word;
}

void concatstr(State& st, const Operand& destination, const Operand& source) {
  string_address(st, destination);
  scan_past_zero(st);
  emit(st, "  DEC HL");
  emit(st, "  PUSH HL");
  // The destination's end waits on the stack, as a pushed address would.
  string_copy(st, classify(st, "word"), source);
}

namespace {

// What a string operand takes off the stack: only a pushed address.
int string_pops(const Operand& o) { return address_is_stacked(o) ? o.pops : 0; }

// Sinks the value on top of the stack under the `count` values below it
// (at most two), keeping their order.
void sink_top_value(State& st, int count) {
  if (count == 1) {
    emit(st, "  POP HL");
    emit(st, "  EX (SP),HL");
    emit(st, "  PUSH HL");
  } else if (count == 2) {
    emit(st, "  POP HL");
    emit(st, "  POP DE");
    emit(st, "  POP BC");
    emit(st, "  PUSH HL");
    emit(st, "  PUSH BC");
    emit(st, "  PUSH DE");
  }
}

// The tail of sub once the start address is in HL, when the count's load
// takes values off the stack: the start address waits in DE, which the loads
// keep, and trades places with the destination's address at the end.
void sub_with_popping_count(State& st, const Operand& destination, const Operand& count) {
  emit(st, "  EX DE,HL");
  ldhl(st, count);
  emit(st, "  LD B,H");
  emit(st, "  LD C,L");
  string_address(st, destination);
  emit(st, "  EX DE,HL");
}

void finish_sub(State& st, const Operand& count) {
  if (count_is_nonzero_constant(count))
    emit(st, "  LDIR");
  else
    block_copy_unless_zero_count(st);
  emit(st, "  LD A,0");
  emit(st, "  LD (DE),A");
}

}  // namespace

// The stacked values of a sub statement lie with the destination's on top,
// then the source's, the start's and the count's, while the lines load them
// source first and push the start address over the rest. A pushed
// destination address is first sunk under the other operands' values (it
// can pass under at most two; more are refused). A count that is a pointer
// through a pushed address or an element with pushed indices is loaded with
// the start address waiting in DE, since its load must find its own values
// on top.
void sub(State& st, const Operand& destination, const Operand& source, const Operand& from,
         const Operand& n) {
  if (refuse_unreachable(st, {&from, &n})) return;
  const int source_pops = string_pops(source);
  const int below_destination = source_pops + from.pops + n.pops;
  const bool count_stacked = n.form == OperandForm::Stacked;
  const bool destination_stacked = string_pops(destination) > 0;
  // The start address is pushed over the count's values unless the count
  // is bare, which the lines below take from under it.
  const bool count_pops_past = n.pops > 0 && !count_stacked;
  // Loading the source first copes with a pushed destination only when
  // nothing but a bare count lies under it; otherwise the destination's
  // address is first sunk under the other operands' values.
  const bool sink = destination_stacked && (source_pops > 0 || from.pops > 0 || count_pops_past);
  if (sink && below_destination > 2) {
    report(st, kInvalidVariableType);
    return;
  }
  if (sink || count_pops_past) {
    if (sink) sink_top_value(st, below_destination);
    string_address(st, source);
    de_from_hl(st);
    ldhl(st, from);
    emit(st, "  ADD HL,DE");
    sub_with_popping_count(st, destination, n);
    finish_sub(st, n);
    return;
  }
  string_address(st, source);
  de_from_hl(st);
  ldhl(st, from);
  emit(st, "  ADD HL,DE");
  if (destination_stacked) {
    // The destination address is on top: keep it in DE, leave the start there.
    emit(st, "  EX (SP),HL");
    emit(st, "  EX DE,HL");
  } else if (!count_stacked) {
    emit(st, "  PUSH HL");
  }
  if (count_stacked) {
    // The count lies under the start address: take it and leave the address.
    if (destination_stacked) emit(st, "  POP HL");
    emit(st, "  EX (SP),HL");
    if (n.is_stacked_byte()) emit(st, "  LD H,0");
  } else {
    ldhl(st, n);
  }
  emit(st, "  LD B,H");
  emit(st, "  LD C,L");
  if (!destination_stacked) {
    string_address(st, destination);
    de_from_hl(st);
  }
  emit(st, "  POP HL");
  finish_sub(st, n);
}

}  // namespace kiv
