// locate_t, locate_m and the seven disp modes.
#pragma once

#include <string_view>

namespace kiv {

struct State;

void locate_t(State& st, std::string_view statement);
void locate_m(State& st, std::string_view statement);
void disp(State& st, std::string_view mode, std::string_view w2, std::string_view w3,
          std::string_view rest, bool top);

}  // namespace kiv
