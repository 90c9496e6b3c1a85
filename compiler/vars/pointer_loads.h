// Loads and stores through an address: ^a (a byte) and *a (a word, low byte
// first). `address` is the part after '^' or '*', or a permanent variable.
#pragma once

#include <string_view>

namespace kiv {

struct State;

void byte_pointer_load(State& st, std::string_view address);    // A and HL := byte
void word_pointer_load(State& st, std::string_view address);    // HL := word
void byte_pointer_store(State& st, std::string_view address);   // byte := A
void word_pointer_store(State& st, std::string_view address);   // word := HL

}  // namespace kiv
