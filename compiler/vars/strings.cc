// length, concatstr, sub and the string copy: all work on string addresses
// and leave the work to the Z80 block instructions at run time.
#include "vars/strings.h"

#include <string>

#include "errors.h"
#include "state.h"
#include "text.h"
#include "vars/loads.h"
#include "vars/lookups.h"
#include "vars/operands.h"
#include "vars/string_constants.h"

namespace kiv {

namespace {

std::string next_loop_label(State& st) { return "sys_loop" + std::to_string(take_loop_label(st)); }

void de_from_hl(State& st) {
  emit(st, "  LD D,H");
  emit(st, "  LD E,L");
}

// The string-address load of a stacked address pops it.
bool address_is_stacked(const State& st, std::string_view operand) {
  return first_word(operand) == "word" && type_of(st, operand) != "constr";
}

// HL := address of the string's terminating zero + 1 (BC runs down from $FFFF).
void scan_past_zero(State& st) {
  emit(st, "  LD BC,$FFFF");
  emit(st, "  LD A,0");
  emit(st, "  CPIR");
}

// Copies the first byte unconditionally: only safe when it is not the zero.
void copy_loop_from_nonempty(State& st, const std::string& loop) {
  emit(st, loop + ":");
  emit(st, "  LDI");
  emit(st, "  LD A,(HL)");
  emit(st, "  CP 0");
  emit(st, "  JR NZ," + loop);
  emit(st, "  LD (DE),A");
}

// Tests each byte before moving on, so an empty source copies only its zero.
void copy_loop_testing_each_byte(State& st, const std::string& loop) {
  emit(st, loop + ":");
  emit(st, "  LD A,(HL)");
  emit(st, "  LDI");
  emit(st, "  CP 0");
  emit(st, "  JR NZ," + loop);
}

// The count as it reaches BC is not 0: a decimal word of up to three
// characters travels through A, so only its low byte counts.
bool count_is_nonzero_constant(const State& st, std::string_view text) {
  const std::string count = first_word(text);
  if (count.empty() || count.size() > 5 ||
      count.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const long value = std::stol(count);
  if (kind_of(st, count) == 'b') return value % 256 != 0;
  return value >= 1 && value <= 65535;
}

// LDIR with BC = 0 would move 65536 bytes: a zero count skips it.
void block_copy_unless_zero_count(State& st) {
  const std::string skip = next_loop_label(st);
  emit(st, "  LD A,B");
  emit(st, "  OR C");
  emit(st, "  JR Z," + skip);
  emit(st, "  LDIR");
  emit(st, skip + ":");
}

}  // namespace

void string_copy(State& st, std::string_view destination, std::string_view source) {
  string_address(st, destination);
  de_from_hl(st);
  string_address(st, source);
  const std::string loop = next_loop_label(st);
  if (is_nonempty_constant(st, source))
    copy_loop_from_nonempty(st, loop);
  else
    copy_loop_testing_each_byte(st, loop);
}

char length(State& st, std::string_view operand) {
  if (address_is_stacked(st, operand)) {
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
  return 'w';
}

void concatstr(State& st, std::string_view destination, std::string_view source) {
  string_address(st, destination);
  scan_past_zero(st);
  emit(st, "  DEC HL");
  emit(st, "  PUSH HL");
  string_copy(st, "word", source);
}

// The stacked values of a sub statement lie with the destination's on top,
// then the source's, the start's and the count's, while the listed lines load
// them source first and push the start address over the rest. The forms that
// would pop a wrong value are rearranged; the listed lines stay otherwise.
void sub(State& st, std::string_view destination, std::string_view source, std::string_view start,
         std::string_view count) {
  const std::string count_word = first_word(count);
  const bool count_stacked = is_stacked(count_word);
  const bool destination_stacked = address_is_stacked(st, destination);
  const bool source_or_start_stacked = address_is_stacked(st, source) ||
                                       is_stacked(first_word(start));
  if (destination_stacked && source_or_start_stacked) {
    // The destination's address would have to pass under two values: no
    // register is free for it, so refuse rather than copy to a wrong place.
    report(st, kInvalidVariableType);
    return;
  }
  string_address(st, source);
  de_from_hl(st);
  ldhl(st, start);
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
    if (count_word == "byte") emit(st, "  LD H,0");
  } else {
    ldhl(st, count);
  }
  emit(st, "  LD B,H");
  emit(st, "  LD C,L");
  if (!destination_stacked) {
    string_address(st, destination);
    de_from_hl(st);
  }
  emit(st, "  POP HL");
  if (count_is_nonzero_constant(st, count))
    emit(st, "  LDIR");
  else
    block_copy_unless_zero_count(st);
  emit(st, "  LD A,0");
  emit(st, "  LD (DE),A");
}

}  // namespace kiv
