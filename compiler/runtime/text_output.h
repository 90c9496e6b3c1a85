// locate_t, locate_m and the seven disp modes.
#pragma once

#include <string_view>

namespace kiv {

struct State;

void locate_t(State& st, std::string_view statement);
void locate_m(State& st, std::string_view statement);

// The disp modes, one entry each; the statement table picks the mode
// (disp_modes()) and checks that the statement stands alone.
void disp_text(State& st, std::string_view column, std::string_view row, std::string_view rest);
void disp_menu(State& st, std::string_view x, std::string_view y, std::string_view rest);
void disp_hex(State& st, std::string_view value);
void disp_deci(State& st, std::string_view value);
void disp_char_m(State& st, std::string_view character);
void disp_char_tx(State& st, std::string_view character);
void disp_char_tr(State& st, std::string_view character);

}  // namespace kiv
