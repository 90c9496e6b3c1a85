/*
 * Emits a sum formed through DE, which stays changed unless the caller asks for KeepDe::Yes.
 */
#include "relocation.h"

#include "state.h"

namespace kiv {

void relocate_hl(State& st, KeepDe keep) {
  if (!st.profile.relocates_labels) return;
  if (keep == KeepDe::Yes) emit(st, "  PUSH DE");
  emit(st, "  LD DE,(PROGRAM_ADDR)");
  emit(st, "  ADD HL,DE");
  if (keep == KeepDe::Yes) emit(st, "  POP DE");
}

}  // namespace kiv
