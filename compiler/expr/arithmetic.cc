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
#include "vars/operands.h"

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
void load_word_pair(State& st, std::string_view first, std::string_view second) {
  ldhl(st, first);
  emit_lines(st, {"  LD D,H", "  LD E,L"});
  ldhl(st, second);
}

void emit_word_add(State& st, std::string_view first, std::string_view second) {
  load_word_pair(st, first, second);
  emit_lines(st, {"  ADD HL,DE", "  PUSH HL"});
}

void emit_byte_add(State& st, std::string_view first, std::string_view second) {
  lda(st, first);
  emit(st, "  LD D,A");
  lda(st, second);
  emit_lines(st, {"  ADD A,D", "  LD L,A", "  PUSH HL"});
}

void emit_word_subtract(State& st, std::string_view first, std::string_view second) {
  load_word_pair(st, first, second);
  emit_lines(st, {"  LD B,H", "  LD C,L", "  LD H,D", "  LD L,E", "  OR A", "  SBC HL,BC",
                  "  PUSH HL"});
}

void emit_byte_subtract(State& st, std::string_view first, std::string_view second) {
  lda(st, first);
  emit(st, "  LD E,A");
  lda(st, second);
  emit_lines(st, {"  LD D,A", "  LD A,E", "  OR A", "  SBC A,D", "  LD H,0", "  LD L,A",
                  "  PUSH HL"});
}

void emit_multiply(State& st, std::string_view first, std::string_view second) {
  load_word_pair(st, first, second);
  emit(st, st.profile.call("sys_mulemw"));
  emit(st, "  PUSH HL");
}

// Dividend into HL, divisor into DE. The divisor is normally loaded first;
// with both operands stacked the left value lies on top and is popped first,
// so it is parked in DE and swapped back once the divisor is loaded.
void load_division_operands(State& st, std::string_view first, std::string_view second) {
  if (is_stacked(first) && is_stacked(second)) {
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

void emit_divide(State& st, std::string_view first, std::string_view second, bool remainder) {
  load_division_operands(st, first, second);
  emit(st, st.profile.call("sys_DIV16"));
  emit(st, remainder ? "  PUSH DE" : "  PUSH HL");
}

}  // namespace

char arithmetic(State& st, std::string_view op, std::string_view first, std::string_view second,
                bool top) {
  // An operator must stand inside parentheses; its lines are written anyway.
  if (top) report(st, kAddError);
  const bool word = kind_of(st, first) == 'w' || kind_of(st, second) == 'w';
  const char kind = word ? 'w' : 'b';

  if (op == "+" || op == "-") {
    const bool add = op == "+";
    if (word)
      add ? emit_word_add(st, first, second) : emit_word_subtract(st, first, second);
    else
      add ? emit_byte_add(st, first, second) : emit_byte_subtract(st, first, second);
    return kind;
  }
  // The routine goes in before any operand load can append a routine of its own.
  if (op == "*") {
    append_mulemw(st);
    emit_multiply(st, first, second);
    return kind;
  }
  st.data.append_once(Flag::Div16, kDiv16);
  emit_divide(st, first, second, op == "mod");
  return kind;
}

}  // namespace kiv
