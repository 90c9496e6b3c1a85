// pt_on, pt_off, pt_xor, sprite and circle.
#pragma once

#include <string_view>

namespace kiv {

struct State;

enum class PointMode { On, Off, Xor };

void point(State& st, PointMode mode, std::string_view rest, bool whole_line);
void sprite(State& st, std::string_view w1, std::string_view w2, std::string_view rest, bool whole_line);
void circle(State& st, std::string_view w1, std::string_view w2, std::string_view rest);

}  // namespace kiv
