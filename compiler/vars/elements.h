// Array elements a[i] and matrix elements m{r,c} in the four loads/stores and
// in the pointer loads and stores. Called by loads.cc when an operand (or the
// address part of a pointer operand) holds '{' or '['.
#pragma once

#include <string_view>

namespace kiv {

struct State;

bool is_element(std::string_view operand);
void element_lda(State& st, std::string_view operand);
void element_sta(State& st, std::string_view operand);
void element_ldhl(State& st, std::string_view operand);
void element_sthl(State& st, std::string_view operand);
// Pointer operands whose address part is an element (the element holds the address).
void element_byte_pointer_load(State& st, std::string_view element);
void element_word_pointer_load(State& st, std::string_view element);
void element_byte_pointer_store(State& st, std::string_view element);
void element_word_pointer_store(State& st, std::string_view element);

}  // namespace kiv
