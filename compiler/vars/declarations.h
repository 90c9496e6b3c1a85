// byte, word, barray, string, warray, bmatrix, wmatrix: equate lines in the
// variable area. Each takes the whole statement, keyword first.
#pragma once

#include <cstdint>
#include <string_view>

namespace kiv {

struct State;

// One entry per keyword; `string` is a byte array that the variable table
// marks as a text.
void declare_byte(State& st, std::string_view statement);
void declare_word(State& st, std::string_view statement);
void declare_barray(State& st, std::string_view statement);
void declare_string(State& st, std::string_view statement);
void declare_warray(State& st, std::string_view statement);
void declare_bmatrix(State& st, std::string_view statement);
void declare_wmatrix(State& st, std::string_view statement);
// Writes "var_<name>  =  <area> + <offset>" and advances the offset by `size`
// (16-bit, wrapping).
void write_equate(State& st, std::string_view name, int size);

// A size or offset as 16-bit arithmetic keeps it, signed.
inline int wrap16(int value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

}  // namespace kiv
