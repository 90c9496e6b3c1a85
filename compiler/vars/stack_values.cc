/*
 * Pops and repushes the values: two (HL over `spare`) go back in order, then again; other counts
 * than one or two emit nothing.
 */
#include "vars/stack_values.h"

#include "state.h"

namespace kiv {

void copy_stack_values(State& st, int count, std::string_view spare) {
  if (count == 1) {
    emit(st, "  POP HL");
    emit(st, "  PUSH HL");
    emit(st, "  PUSH HL");
  } else if (count == 2) {
    emit(st, "  POP HL");
    emit(st, {"  POP ", spare});
    emit(st, {"  PUSH ", spare});
    emit(st, "  PUSH HL");
    emit(st, {"  PUSH ", spare});
    emit(st, "  PUSH HL");
  }
}

}  // namespace kiv
