#include "runtime/keyboard.h"

#include <span>
#include <string>

#include "errors.h"
#include "runtime/key_tables.h"
#include "runtime/operand_effects.h"
#include "relocation.h"
#include "state.h"
#include "vars/loads.h"
#include "vars/lookups.h"

namespace kiv {

namespace {

// The shells scan the keyboard with GET_KEY; the TI-83/86 systems need
// interrupts enabled before the HALT in the wait loop.
struct KeyForms {
  std::string_view scan;
  std::string_view before_wait_loop;
};

constexpr PerTarget<KeyForms> kKeyForms = {{
    {"  CALL GET_KEY", ""},
    {"  CALL GET_KEY", ""},
    {"  CALL GET_KEY", ""},
    {"  CALL SYS_GETK", "  EI"},
    {"  CALL SYS_GETK", "  EI"},
}};

const KeyForms& key_forms(const State& st) { return kKeyForms[index_of(st.profile.target)]; }

struct Selector {
  std::string_view word;
  std::string_view label;
  Flag flag;
  std::span<const std::string_view> lines;
};

// Compared as written: "Upper" is a table operand like any other name.
constexpr Selector kSelectors[] = {
    {"upper", "Sys_ASCIIupper", Flag::AsciiUpper, key_blocks::kAsciiUpper},
    {"lower", "Sys_ASCIIlower", Flag::AsciiLower, key_blocks::kAsciiLower},
    {"number", "Sys_ASCIInums", Flag::AsciiNums, key_blocks::kAsciiNums},
};

// The table operand for a selector; the three selectors bring their table.
std::string table_for(State& st, std::string_view selector) {
  for (const Selector& s : kSelectors) {
    if (selector != s.word) continue;
    st.data.append_once(s.flag, s.lines);
    return std::string(s.label);
  }
  return std::string(selector);
}

void push_key(State& st) {
  emit(st, "  LD L,A");
  emit(st, "  PUSH HL");
}

}  // namespace

char readkey(State& st, bool top) {
  if (top) {
    report(st, kInvalidVariableType);
    return 'b';
  }
  emit(st, key_forms(st).scan);
  push_key(st);
  return 'b';
}

char waitkey(State& st, bool top) {
  const std::string label = "sys_loop" + std::to_string(take_loop_label(st));
  const KeyForms& forms = key_forms(st);
  if (!forms.before_wait_loop.empty()) emit(st, forms.before_wait_loop);
  emit(st, label + ":");
  emit(st, "  HALT");
  emit(st, forms.scan);
  emit(st, "  OR A");
  emit(st, "  jr z," + label);
  if (!top) push_key(st);
  return 'b';
}

char transkey(State& st, std::string_view selector, std::string_view key, bool top) {
  if (top) {
    report(st, kCannotBeTop);
    return 'b';
  }
  if (kind_of(st, key) != 'b') {
    report(st, kInvalidVariableType);
    return 'b';
  }
  st.data.append_once(Flag::Ade, key_blocks::kSysAde);
  ldhl(st, table_for(st, selector));
  // DE is free here: the key is loaded afterwards.
  relocate_hl(st, KeepDe::No);
  // A key that is popped or read through HL would overwrite the table
  // address; loads keep DE, so the address waits there.
  const bool park = byte_load_changes_hl(key);
  if (park) emit(st, "  EX DE,HL");
  lda(st, key);
  if (park) emit(st, "  EX DE,HL");
  emit(st, st.profile.call("sys_ade"));
  emit(st, "  LD H,0");
  emit(st, "  LD L,A");
  emit(st, "  PUSH HL");
  return 'b';
}

}  // namespace kiv
