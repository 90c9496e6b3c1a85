#include "runtime/keyboard.h"

#include <span>
#include <string>

#include "errors.h"
#include "runtime/key_tables.h"
#include "relocation.h"
#include "state.h"
#include "vars/loads.h"
#include "vars/lookups.h"
#include "vars/operand.h"

namespace kiv {

namespace {

const KeyForms& key_forms(const State& st) { return st.profile.keys; }

struct Selector {
  std::string_view word;
  std::string_view label;
  Flag flag;
  std::span<const std::string_view> ti85_keyboard, ti83_keyboard;
};

// Compared as written: "Upper" is a table operand like any other name. The
// tables follow each calculator's own keyboard: the TI-85's and TI-86's, or
// the TI-82's and TI-83's.
constexpr Selector kSelectors[] = {
    {"upper", "Sys_ASCIIupper", Flag::AsciiUpper, key_blocks::kAsciiUpper, key_blocks::kAsciiUpper83},
    {"lower", "Sys_ASCIIlower", Flag::AsciiLower, key_blocks::kAsciiLower, key_blocks::kAsciiLower83},
    {"number", "Sys_ASCIInums", Flag::AsciiNums, key_blocks::kAsciiNums, key_blocks::kAsciiNums83},
};

// The table operand for a selector; the three selectors bring their table.
std::string table_for(State& st, std::string_view selector) {
  for (const Selector& s : kSelectors) {
    if (selector != s.word) continue;
    st.data.append_once(s.flag, key_forms(st).ti83_layout ? s.ti83_keyboard : s.ti85_keyboard);
    return std::string(s.label);
  }
  return std::string(selector);
}

// The table operand is an address. A label of up to three characters counts
// as a byte to ldhl, which would keep only its low byte.
void load_table_address(State& st, const std::string& table) {
  const Operand op = classify(st, table);
  const bool pass_through = op.form == OperandForm::Constant || op.form == OperandForm::Label;
  if (pass_through && op.is_byte())
    emit(st, {"  LD HL,", op.text});
  else
    ldhl(st, op);
}

void push_key(State& st) {
  emit(st, "  LD L,A");
  emit(st, "  PUSH HL");
}

}  // namespace

Pushed readkey(State& st, bool whole_line) {
  if (whole_line) {
    report(st, kInvalidVariableType);
    return Pushed::Byte;
  }
  emit(st, key_forms(st).scan);
  push_key(st);
  return Pushed::Byte;
}

Pushed waitkey(State& st, bool whole_line) {
  const std::string label = "sys_loop" + std::to_string(take_loop_label(st));
  const KeyForms& forms = key_forms(st);
  if (!forms.before_wait_loop.empty()) emit(st, forms.before_wait_loop);
  emit(st, {label, ":"});
  emit(st, "  HALT");
  emit(st, forms.scan);
  emit(st, "  OR A");
  emit(st, {"  jr z,", label});
  if (!whole_line) push_key(st);
  return Pushed::Byte;
}

Pushed transkey(State& st, std::string_view selector, const Operand& k, bool whole_line) {
  if (whole_line) {
    report(st, kCannotBeTop);
    return Pushed::Byte;
  }
  if (!k.is_byte()) {
    report(st, kInvalidVariableType);
    return Pushed::Byte;
  }
  if (refuse_unreachable(st, {&k})) return Pushed::Byte;
  // The table address is in HL and the relocation changes DE before the key
  // is loaded: a register operand naming them would not be read as written.
  if (reads_changed_register(k, kRegHL | kRegDE | kRegA)) {
    report(st, kInvalidVariableType);
    return Pushed::Byte;
  }
  st.data.append_once(Flag::Ade, key_blocks::kSysAde);
  load_table_address(st, table_for(st, selector));
  // DE is free here: the key is loaded afterwards.
  relocate_hl(st, KeepDe::No);
  // A key that is popped or read through HL would overwrite the table
  // address; loads keep DE, so the address waits there.
  const bool park = (k.byte_load_changes & kRegHL) != 0;
  if (park) emit(st, "  EX DE,HL");
  lda(st, k);
  if (park) emit(st, "  EX DE,HL");
  emit(st, st.profile.call("sys_ade"));
  emit(st, "  LD H,0");
  emit(st, "  LD L,A");
  emit(st, "  PUSH HL");
  return Pushed::Byte;
}

}  // namespace kiv
