// locate_t, locate_m and the seven disp modes.
#pragma once

#include <string_view>

namespace kiv {

struct Operand;
struct State;

void locate_t(State& st, const Operand& column, const Operand& row);
void locate_m(State& st, const Operand& x, const Operand& y);

// The disp modes, one entry each; the statement table picks the mode
// (disp_modes()) and checks that the statement stands alone.
void disp_text(State& st, const Operand& column, const Operand& row, const Operand& string);
void disp_menu(State& st, const Operand& x, const Operand& y, const Operand& string);
void disp_hex(State& st, const Operand& value);
void disp_deci(State& st, const Operand& value);
void disp_char_m(State& st, const Operand& character);
void disp_char_tx(State& st, const Operand& character);
void disp_char_tr(State& st, const Operand& character);

}  // namespace kiv
