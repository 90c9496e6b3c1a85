// "and", "or" and `not`: written inline on byte operands; a word operand is
// refused, since a truth value is a byte.
#include <string>

#include "diagnostics/next_step.h"
#include "errors.h"
#include "expr/comparison.h"
#include "state.h"
#include "vars/loads.h"
#include "vars/operand.h"

namespace kiv {

namespace {

Pushed bitwise(State& st, const Operand& a, const Operand& b, bool whole_line,
               std::string_view word, std::string_view instruction) {
  if (whole_line) report(st, kAddError);
  if (!a.is_byte() || !b.is_byte()) {
    report(st, kInvalidCondition);
    const Operand& word_operand = a.is_byte() ? b : a;
    note_condition(st, word, word_operand, word_operand.text);
    // A refusal still returns Byte, though nothing was pushed.
    return Pushed::Byte;
  }
  if (refuse_unreachable(st, {&a, &b})) return Pushed::Byte;
  // Loading a changes the registers in byte_load_changes, and its value then waits in D, so a
  // second operand read from one of these would arrive altered.
  if (reads_changed_register(b, a.byte_load_changes | kRegD)) {
    report(st, kInvalidVariableType);
    return Pushed::Byte;
  }
  // a is loaded first because, with both operands on the stack, the left one lies on top.
  lda(st, a);
  emit(st, "  LD D,A");
  lda(st, b);
  emit(st, instruction);
  emit(st, "  LD L,A");
  emit(st, "  PUSH HL");
  return Pushed::Byte;
}

}  // namespace

// Works bit by bit: 6 and 3 gives 2, while 1 and 2 gives 0, which a condition test takes as false.
Pushed logical_and(State& st, const Operand& first, const Operand& second, bool whole_line) {
  return bitwise(st, first, second, whole_line, "and", "  AND D");
}

Pushed logical_or(State& st, const Operand& first, const Operand& second, bool whole_line) {
  return bitwise(st, first, second, whole_line, "or", "  OR D");
}

Pushed not_statement(State& st, const Operand& operand, bool whole_line) {
  if (whole_line) report(st, kAddError);
  if (!operand.is_byte()) {
    report(st, kInvalidCondition);
    note_condition(st, "not", operand, operand.text);
    return Pushed::Byte;
  }
  const std::string n = std::to_string(st.control.not_counter);
  lda(st, operand);
  // Zero becomes 1 and a nonzero byte becomes 0: 5 falls through to LD A,0, while 0 jumps to LD
  // A,1.
  emit(st, "  CP 0");
  emit(st, {"  JR Z,not_", n});
  emit(st, "  LD A,0");
  emit(st, {"  JR not_done_", n});
  emit(st, {"not_", n, ":"});
  emit(st, "  LD A,1");
  emit(st, {"not_done_", n, ":"});
  emit(st, "  LD L,A");
  emit(st, "  PUSH HL");
  // Advanced just on this path, so a refused operand uses up no number.
  ++st.control.not_counter;
  return Pushed::Byte;
}

}  // namespace kiv
