// Array elements a[i] and matrix elements m{r,c} in the four loads/stores and
// in the pointer loads and stores. Called by loads.cc for an element operand
// and by the pointer forms for an element address; each reads the operand's
// Element, taken apart by classify.
#pragma once

namespace kiv {

struct Operand;
struct State;

// A byte access to a word array or matrix whose kind the lookups see as a
// byte (a nested index hides the name, as in w[b[2]]) is reported: the byte
// forms were chosen by that kind and would read or write half a word.
void element_lda(State& st, const Operand& element);
void element_sta(State& st, const Operand& element);
void element_ldhl(State& st, const Operand& element);
void element_sthl(State& st, const Operand& element);
// Pointer operands whose address is an element (the element holds the address).
void element_byte_pointer_load(State& st, const Operand& pointer);
void element_word_pointer_load(State& st, const Operand& pointer);
void element_byte_pointer_store(State& st, const Operand& pointer);
void element_word_pointer_store(State& st, const Operand& pointer);

}  // namespace kiv
