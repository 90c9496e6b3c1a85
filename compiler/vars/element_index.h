// The element number of an element operand: the array index, or first +
// second x d1 for a matrix (d1 the first dimension of its declaration).
#pragma once

namespace kiv {

struct State;
struct Element;

// What a stacked part's slot on the stack holds once the part is taken.
enum class Slot {
  Freed,   // the slot is popped
  SavesHl  // HL's value takes the slot, as if pushed
};

// Takes the stacked parts off the stack before a form saves anything: an
// array index or a matrix's second index into HL, a matrix's first index
// into BC (matrix forms may change BC). Writes nothing without stacked parts.
void take_stacked_parts(State& st, const Element& e, Slot slot);

// HL := element number, keeping DE; stacked parts are read from the
// registers take_stacked_parts left them in. Matrices change A and BC.
void element_number(State& st, const Element& e);

}  // namespace kiv
