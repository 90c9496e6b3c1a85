#include "runtime/link.h"

#include <string>

#include "errors.h"
#include "runtime/link_block.h"
#include "state.h"
#include "vars/loads.h"
#include "vars/operand.h"

namespace kiv {

namespace {

// One block holds both directions and their break test.
void append_link_block(State& st) {
  st.data.append_once(Flag::Link, link_block(st.profile.target));
}

}  // namespace

void send_byte(State& st, const Operand& value, bool whole_line) {
  if (!whole_line) {
    report(st, kMustBeTop);
    return;
  }
  lda(st, value);
  emit(st, st.profile.link.send_call);
  append_link_block(st);
}

Pushed get_byte(State& st, bool whole_line) {
  emit(st, st.profile.link.receive_call);
  // At the top of a line the byte stays in A; only its low byte counts when pushed.
  if (!whole_line) {
    emit(st, "  LD L,A");
    emit(st, "  PUSH HL");
  }
  append_link_block(st);
  return Pushed::Byte;
}

}  // namespace kiv
