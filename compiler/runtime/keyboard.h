// readkey, waitkey, transkey and the key-translation tables.
#pragma once

#include <string_view>

namespace kiv {

struct State;

char readkey(State& st, bool whole_line);
char waitkey(State& st, bool whole_line);
char transkey(State& st, std::string_view selector, std::string_view key, bool whole_line);

}  // namespace kiv
