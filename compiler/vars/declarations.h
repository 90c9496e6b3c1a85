// byte, word, barray, string, warray, bmatrix, wmatrix: equate lines in the
// variable area. Each takes the whole statement, keyword first.
#pragma once

#include <string_view>

namespace kiv {

struct State;

// Dispatches on the statement's first word (one of the seven keywords).
void declare(State& st, std::string_view statement);
// Writes "var_<name>  =  <area> + <offset>" and advances the offset by `size`
// (16-bit, wrapping).
void write_equate(State& st, std::string_view name, int size);

}  // namespace kiv
