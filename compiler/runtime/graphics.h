// pt_on, pt_off, pt_xor, sprite and circle.
#pragma once

#include <string_view>

namespace kiv {

struct Operand;
struct State;

// The values index kPointForms in graphics.cc, so both must keep the same order, and a new mode
// needs its row there.
enum class PointMode { On, Off, Xor };

void point(State& st, PointMode mode, const Operand& x, const Operand& y, bool whole_line);
void sprite(State& st, const Operand& x, const Operand& y, const Operand& data, bool whole_line);
void circle(State& st, const Operand& x, const Operand& y, const Operand& r);

}  // namespace kiv
