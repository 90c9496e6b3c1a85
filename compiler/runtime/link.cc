#include "runtime/link.h"

#include <string>

#include "errors.h"
#include "runtime/link_block.h"
#include "state.h"
#include "vars/loads.h"
#include "vars/operand.h"

namespace kiv {

namespace {

constexpr PerTarget<std::string_view> kReceiveCall = {
    "  CALL_(sys_Rece_By);", "  CALL_(sys_Rece_By);", "  CALL_(sys_Rece_By);",
    "  CALL sys_Rece_By;", "  CALL sys_Rece_By"};
constexpr PerTarget<std::string_view> kSendCall = {
    "  CALL_(sys_Send_By);", "  CALL_(sys_Send_By);", "  CALL_(sys_Send_By);",
    "  CALL sys_Send_By", "  CALL sys_Send_By"};

// One block holds both directions and their break test.
void append_link_block(State& st) {
  st.data.append_once(Flag::Link, link_block(st.profile.target));
}

}  // namespace

void send_byte(State& st, std::string_view rest, bool whole_line) {
  if (!whole_line) {
    report(st, kMustBeTop);
    return;
  }
  lda(st, classify(st, rest));
  emit(st, kSendCall[index_of(st.profile.target)]);
  append_link_block(st);
}

Pushed get_byte(State& st, bool whole_line) {
  emit(st, kReceiveCall[index_of(st.profile.target)]);
  // At the top of a line the byte stays in A; only its low byte counts when pushed.
  if (!whole_line) {
    emit(st, "  LD L,A");
    emit(st, "  PUSH HL");
  }
  append_link_block(st);
  return Pushed::Byte;
}

}  // namespace kiv
