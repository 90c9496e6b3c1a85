// Loads and stores through an address: ^a (a byte) and *a (a word, low byte
// first), and a permanent variable, which holds its cell's address.
#pragma once

#include <string_view>

#include "vars/operand.h"

namespace kiv {

struct State;

struct Address {
  AddressForm form = AddressForm::None;  // Fixed, Variable, Stacked or Element
  std::string_view text;   // as written: pasted when Fixed, var_<text> when Variable
  bool pushed_byte = false;  // "byte": a pushed byte, which cannot be an address
  const Operand* element = nullptr;  // Element: the operand whose element holds it
};

// The address of ^a or *a: the part after the '^' or '*'.
Address pointer_address(const Operand& pointer);
// The address a permanent variable holds, or an operand of another form
// whose word names one.
Address permanent_address(const Operand& operand);

void byte_pointer_load(State& st, const Address& address);   // A and HL := byte
void word_pointer_load(State& st, const Address& address);   // HL := word
void byte_pointer_store(State& st, const Address& address);  // byte := A
void word_pointer_store(State& st, const Address& address);  // word := HL

}  // namespace kiv
