// send_byte and get_byte over the link port.
#pragma once

#include <string_view>
#include "vars/var_type.h"

namespace kiv {

struct Operand;
struct State;

void send_byte(State& st, const Operand& value, bool whole_line);
Pushed get_byte(State& st, bool whole_line);

}  // namespace kiv
