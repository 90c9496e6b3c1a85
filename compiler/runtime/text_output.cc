/*
 * Writes the assembly that places the text and menu cursors and displays strings, numbers and
 * characters. Operands are loaded into registers by the shared load helpers, and the target's
 * profile supplies the cursor cells, the register order and the system routines to call. The
 * positioned string modes write their cursor lines first and go on to the string only if those
 * were accepted. Hex output also adds its own routine to the data section.
 */
#include "runtime/text_output.h"

#include <string>

#include "errors.h"
#include "runtime/disp_hex_block.h"
#include "state.h"
#include "text.h"
#include "vars/loads.h"
#include "vars/lookups.h"
#include "vars/operand.h"

namespace kiv {

namespace {

const CursorForms& cursor_forms(const State& st) {
  return st.profile.cursor;
}
const DisplayCalls& display_calls(const State& st) {
  return st.profile.display;
}

// Whether the first operand waits in D while the second loads: the second
// load pops into HL or reads through it.
bool park_in_d(const State& st, const Operand& b) {
  // With `locate_t 3 (readkey)` the second load pops HL, so a 3 waiting in H would be lost.
  return cursor_forms(st).always_park_in_d || (b.byte_load_changes & kRegHL) != 0;
}

// A register operand read after the first load changed it, or an operand no
// load can reach: error 3, and nothing is written.
bool cursor_refused(State& st, const Operand& oa, const Operand& ob, bool first_high) {
  if (refuse_unreachable(st, {&oa, &ob})) return true;
  // The register the first operand waits in counts as changed too, because the second operand is
  // read after that move.
  const Registers parked = park_in_d(st, ob) ? kRegD : (first_high ? kRegH : kRegL);
  if (!reads_changed_register(ob, oa.byte_load_changes | parked)) return false;
  report(st, kInvalidVariableType);
  return true;
}

// Loads a and b into one word, a in the high byte when first_high, and stores
// it at cell.
// Returns false, having written nothing, when the operands are refused.
bool cursor_lines(State& st, const Operand& a, const Operand& b, bool first_high,
                  std::string_view cell) {
  // This check must come before the first emit, or a refused statement would leave half its lines
  // behind.
  if (cursor_refused(st, a, b, first_high)) return false;
  lda(st, a);
  // HL is filled only after both loads here. `locate_t 3 4` holds 3 in D and 4 in A, then makes HL
  // $0304.
  if (park_in_d(st, b)) {
    emit(st, "  LD D,A");
    lda(st, b);
    emit(st, first_high ? "  LD H,D" : "  LD L,D");
    emit(st, first_high ? "  LD L,A" : "  LD H,A");
  } else {
    emit(st, first_high ? "  LD H,A" : "  LD L,A");
    lda(st, b);
    emit(st, first_high ? "  LD L,A" : "  LD H,A");
  }
  emit(st, {"  LD (", std::string(cell), "),HL"});
  return true;
}

bool text_cursor_lines(State& st, const Operand& column, const Operand& row) {
  // Storing HL puts L at the cell and H in the byte after it, so the row comes first in memory and
  // the column second.
  return cursor_lines(st, column, row, true, cursor_forms(st).text_cell);
}

bool menu_cursor_lines(State& st, const Operand& horizontal, const Operand& vertical) {
  return cursor_lines(st, horizontal, vertical, false, cursor_forms(st).menu_cell);
}

void disp_string(State& st, const Operand& string, std::string_view routine) {
  string_address(st, string);
  emit(st, st.profile.syscall(routine));
}

void hex_call(State& st) {
  emit(st, display_calls(st).hex_call_line);
  // The flag keeps the routine to one copy however many calls are written; a word operand alone
  // makes two.
  st.data.append_once(Flag::DispHex, disp_hex_block(st.profile.target));
}

}  // namespace

void disp_hex(State& st, const Operand& value) {
  if (value.is_word()) {
    // The high byte is shown first: 1000 is $03E8, so 03 is followed by E8. L is read after the
    // first call, so the routine must leave it unchanged.
    ldhl(st, value);
    emit(st, " LD A,H");
    hex_call(st);
    emit(st, " LD A,L");
    hex_call(st);
  } else {
    lda(st, value);
    hex_call(st);
  }
}

void disp_deci(State& st, const Operand& value) {
  // A byte is widened to a word by clearing H, since the decimal routine takes its number in HL.
  if (value.is_byte()) {
    lda(st, value);
    emit(st, "  LD H,0");
    emit(st, "  LD L,A");
  } else {
    ldhl(st, value);
  }
  // The setup line runs with the number already in HL and must not disturb it.
  if (!display_calls(st).deci_setup_line.empty()) emit(st, display_calls(st).deci_setup_line);
  emit(st, st.profile.syscall(display_calls(st).deci));
}

namespace {

void disp_char(State& st, const Operand& character, std::string_view routine) {
  // Anything but a byte operand gets error 0 and no lines.
  if (!character.is_byte()) {
    report(st, kGeneralFailure);
    return;
  }
  lda(st, character);
  emit(st, st.profile.syscall(routine));
}

}  // namespace

void locate_t(State& st, const Operand& column, const Operand& row) {
  text_cursor_lines(st, column, row);
}

void locate_m(State& st, const Operand& x, const Operand& y) {
  // The profile decides which operand goes in the high byte here, whereas disp_menu always puts
  // its first operand in the low one.
  cursor_lines(st, x, y, cursor_forms(st).locate_m_first_high, cursor_forms(st).menu_cell);
}

void disp_text(State& st, const Operand& column, const Operand& row, const Operand& string) {
  if (text_cursor_lines(st, column, row)) disp_string(st, string, display_calls(st).text);
}

void disp_menu(State& st, const Operand& x, const Operand& y, const Operand& string) {
  if (menu_cursor_lines(st, x, y)) disp_string(st, string, display_calls(st).menu);
}

void disp_char_m(State& st, const Operand& character) {
  disp_char(st, character, display_calls(st).char_m);
}
void disp_char_tx(State& st, const Operand& character) {
  disp_char(st, character, display_calls(st).char_tx);
}
void disp_char_tr(State& st, const Operand& character) {
  disp_char(st, character, display_calls(st).char_tr);
}

}  // namespace kiv
