// readkey, waitkey, transkey and the key-translation tables.
#pragma once

#include <string_view>
#include "vars/var_type.h"

namespace kiv {

struct Operand;
struct State;

Pushed readkey(State& st, bool whole_line);
Pushed waitkey(State& st, bool whole_line);
Pushed transkey(State& st, std::string_view selector, const Operand& key, bool whole_line);

}  // namespace kiv
