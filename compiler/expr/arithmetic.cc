// "+", "-", "*", "/" and "mod". Each leaves its result pushed on the Z80 stack;
// byte code works in A, word code in HL, and "*", "/", "mod" always compute on
// 16-bit values through the shared routines.
#include "expr/arithmetic.h"

#include <initializer_list>
#include <string>

#include "data_section.h"
#include "errors.h"
#include "expr/mulemw.h"
#include "state.h"
#include "vars/loads.h"
#include "vars/lookups.h"
#include "vars/operand.h"

namespace kiv {

namespace {

// HL := HL / DE, DE := HL mod DE; a zero divisor gives 0 in both, carry set.
constexpr std::string_view kDiv16[] = {
    "sys_DIV16:",
    "  LD A,E",
    "  OR D",
    "  JR NZ,sys_DIVIDE",
    "  LD HL,0",
    "  LD D,H",
    "  SCF",
    "  RET",
    "sys_DIVIDE:",
    "  LD C,L",
    "  LD A,H",
    "  LD HL,0",
    "  LD B,16",
    "  OR A",
    "sys_DVLOOP:",
    "  RL C",
    "  RLA",
    "  RL L",
    "  RL H",
    "  PUSH HL",
    "  SBC HL,DE",
    "  CCF",
    "  JR C,sys_DROP",
    "  EX (SP),HL",
    "sys_DROP:  INC SP",
    "  INC SP",
    "  DJNZ sys_DVLOOP",
    "  EX DE,HL",
    "  RL C",
    "  LD L,C",
    "  RLA",
    "  LD H,A",
    "  OR A",
    "  RET",
};

void emit_lines(State& st, std::initializer_list<std::string_view> lines) {
  for (std::string_view l : lines) emit(st, l);
}


// First operand in DE, second in HL.
void load_word_pair(State& st, const Operand& first, const Operand& second) {
  ldhl(st, first);
  emit_lines(st, {"  LD D,H", "  LD E,L"});
  ldhl(st, second);
}

void emit_word_add(State& st, const Operand& first, const Operand& second) {
  load_word_pair(st, first, second);
  emit_lines(st, {"  ADD HL,DE", "  PUSH HL"});
}

void emit_byte_add(State& st, const Operand& first, const Operand& second) {
  lda(st, first);
  emit(st, "  LD D,A");
  lda(st, second);
  emit_lines(st, {"  ADD A,D", "  LD L,A", "  PUSH HL"});
}

void emit_word_subtract(State& st, const Operand& first, const Operand& second) {
  load_word_pair(st, first, second);
  emit_lines(st, {"  LD B,H", "  LD C,L", "  LD H,D", "  LD L,E", "  OR A", "  SBC HL,BC",
                  "  PUSH HL"});
}

void emit_byte_subtract(State& st, const Operand& first, const Operand& second) {
  lda(st, first);
  emit(st, "  LD E,A");
  lda(st, second);
  emit_lines(st, {"  LD D,A", "  LD A,E", "  OR A", "  SBC A,D", "  LD H,0", "  LD L,A",
                  "  PUSH HL"});
}

void emit_multiply(State& st, const Operand& first, const Operand& second) {
  load_word_pair(st, first, second);
  emit(st, st.profile.call("sys_mulemw"));
  emit(st, "  PUSH HL");
}

// Dividend into HL, divisor into DE. The divisor is normally loaded first;
// when both operands take values off the stack the left one's lie on top
// and are popped first, so it is parked in DE and swapped back once the
// divisor is loaded.
void load_division_operands(State& st, const Operand& first, const Operand& second) {
  if (first.pops > 0 && second.pops > 0) {
    ldhl(st, first);
    emit(st, "  EX DE,HL");
    ldhl(st, second);
    emit(st, "  EX DE,HL");
    return;
  }
  ldhl(st, second);
  emit_lines(st, {"  LD D,H", "  LD E,L"});
  ldhl(st, first);
}

// The registers the statement has changed when its later operand is loaded:
// a register operand there would no longer hold what the statement found.
bool reads_changed_register_second(State& st, const Operand& earlier, const Operand& later,
                                   bool word, Registers parked) {
  if (!reads_changed_register(later, earlier.load_changes(word) | parked)) return false;
  report(st, kInvalidVariableType);
  return true;
}

struct Operands {
  Operand first, second;
  bool word;
};

// Reports an operator at the top of a line (its lines are written anyway)
// and takes both operands.
Operands operands_of(State& st, const Operand& first, const Operand& second, bool whole_line) {
  if (whole_line) report(st, kAddError);
  return {first, second, first.is_word() || second.is_word()};
}

Pushed kind_of_result(const Operands& o) { return o.word ? Pushed::Word : Pushed::Byte; }

bool refused(State& st, const Operands& o, Registers parked) {
  if (refuse_unreachable(st, {&o.first, &o.second})) return true;
  return reads_changed_register_second(st, o.first, o.second, o.word, parked);
}

}  // namespace

Pushed add(State& st, const Operand& first, const Operand& second, bool whole_line) {
  const Operands o = operands_of(st, first, second, whole_line);
  if (refused(st, o, o.word ? kRegDE : kRegD)) return kind_of_result(o);
  o.word ? emit_word_add(st, o.first, o.second) : emit_byte_add(st, o.first, o.second);
  return kind_of_result(o);
}

Pushed subtract(State& st, const Operand& first, const Operand& second, bool whole_line) {
  const Operands o = operands_of(st, first, second, whole_line);
  if (refused(st, o, o.word ? kRegDE : kRegE)) return kind_of_result(o);
  o.word ? emit_word_subtract(st, o.first, o.second) : emit_byte_subtract(st, o.first, o.second);
  return kind_of_result(o);
}

Pushed multiply(State& st, const Operand& first, const Operand& second, bool whole_line) {
  const Operands o = operands_of(st, first, second, whole_line);
  if (refused(st, o, kRegDE)) return kind_of_result(o);
  // The routine goes in before any operand load can append a routine of its own.
  append_mulemw(st);
  emit_multiply(st, o.first, o.second);
  return kind_of_result(o);
}

namespace {

Pushed division(State& st, const Operand& first, const Operand& second, bool whole_line,
              bool remainder) {
  const Operands o = operands_of(st, first, second, whole_line);
  if (refuse_unreachable(st, {&o.first, &o.second})) return kind_of_result(o);
  const bool first_loaded_first = o.first.pops > 0 && o.second.pops > 0;
  const Operand& earlier = first_loaded_first ? o.first : o.second;
  const Operand& later = first_loaded_first ? o.second : o.first;
  if (reads_changed_register_second(st, earlier, later, true, kRegDE)) return kind_of_result(o);
  st.data.append_once(Flag::Div16, kDiv16);
  load_division_operands(st, o.first, o.second);
  emit(st, st.profile.call("sys_DIV16"));
  emit(st, remainder ? "  PUSH DE" : "  PUSH HL");
  return kind_of_result(o);
}

}  // namespace

Pushed divide(State& st, const Operand& first, const Operand& second, bool whole_line) {
  return division(st, first, second, whole_line, false);
}

Pushed modulo(State& st, const Operand& first, const Operand& second, bool whole_line) {
  return division(st, first, second, whole_line, true);
}

}  // namespace kiv
