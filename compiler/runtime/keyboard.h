// readkey, waitkey, transkey and the key-translation tables.
#pragma once

#include <string_view>

namespace kiv {

struct State;

char readkey(State& st, bool top);
char waitkey(State& st, bool top);
char transkey(State& st, std::string_view selector, std::string_view key, bool top);

}  // namespace kiv
