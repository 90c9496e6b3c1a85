// An element operand taken apart: a[i] (array) or m{first,second} (matrix).
#pragma once

#include <string>
#include <string_view>

namespace kiv {

struct State;

struct ElementRef {
  std::string name;
  bool matrix = false;
  std::string index;   // the array index, or the matrix's first index
  std::string second;  // the matrix's second index
};

// The first bracket in the operand decides the form, so a[m{1,2}] is an array
// element indexed by a matrix element. A matrix index without a comma is the
// element number itself (second index 0).
ElementRef parse_element(std::string_view operand);

bool has_stacked_part(const ElementRef& e);

enum class Access { Bytes, Words };

// Parses the operand for one of the element forms (the loads have refused a
// part that pops the stack from deeper inside, see Operand). A byte access to
// a word array or matrix whose kind the lookups see as a byte (a nested index
// hides the name, as in w[b[2]]) is reported too: the byte forms were chosen
// by that kind and would read or write half a word.
ElementRef prepare_element(State& st, std::string_view operand, Access access);

}  // namespace kiv
