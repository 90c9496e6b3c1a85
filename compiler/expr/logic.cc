// "and", "or" and `not`: written inline on byte operands; a word operand is
// refused, since a truth value is a byte.
#include <string>

#include "errors.h"
#include "expr/comparison.h"
#include "state.h"
#include "text.h"
#include "vars/loads.h"
#include "vars/lookups.h"

namespace kiv {

char logic(State& st, std::string_view op, std::string_view first, std::string_view second,
           bool top) {
  if (top) report(st, kAddError);
  if (kind_of(st, first) != 'b' || kind_of(st, second) != 'b') {
    report(st, kInvalidCondition);
    return 'b';
  }
  lda(st, first);
  emit(st, "  LD D,A");
  lda(st, second);
  emit(st, op == "and" ? "  AND D" : "  OR D");
  emit(st, "  LD L,A");
  emit(st, "  PUSH HL");
  return 'b';
}

char not_statement(State& st, std::string_view rest, bool top) {
  if (top) report(st, kAddError);
  const std::string operand = first_word(rest);
  if (kind_of(st, operand) != 'b') {
    report(st, kInvalidCondition);
    return 'b';
  }
  const std::string n = std::to_string(st.control.not_counter);
  lda(st, operand);
  emit(st, "  CP 0");
  emit(st, "  JR Z,not_" + n);
  emit(st, "  LD A,0");
  emit(st, "  JR not_done_" + n);
  emit(st, "not_" + n + ":");
  emit(st, "  LD A,1");
  emit(st, "not_done_" + n + ":");
  emit(st, "  LD L,A");
  emit(st, "  PUSH HL");
  ++st.control.not_counter;
  return 'b';
}

}  // namespace kiv
