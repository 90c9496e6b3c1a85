// One classification of an operand text, made once and read by every
// translator that loads or stores it: what the operand is, what its load
// takes off the stack and which registers it changes.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "vars/var_type.h"

namespace kiv {

struct State;

enum class OperandForm {
  Constant,        // a number: 5, $FF, 1000
  Character,       // a character literal: 'A'
  Register,        // A, B, C, D, E, H or L, read where its load stands
  Label,           // any other text pasted as written: labels, key codes, expressions
  Variable,        // a declared (or undeclared) name: var_<name>
  Permanent,       // perm_byte / perm_word: the variable holds its cell's address
  StringConstant,  // STR<n>, or a constr name
  Stacked,         // byte / word: a value a parenthesised part pushed
  BytePointer,     // ^<address>
  WordPointer,     // *<address>
  ArrayElement,    // a[i]
  MatrixElement,   // m{r,c}
};

// Where a pointer's address comes from.
enum class AddressForm { None, Fixed, Variable, Stacked, Element };

// Registers as a set of bits.
using Registers = unsigned;
inline constexpr Registers kRegA = 1, kRegB = 2, kRegC = 4, kRegD = 8, kRegE = 16, kRegH = 32,
                           kRegL = 64;
inline constexpr Registers kRegBC = kRegB | kRegC, kRegDE = kRegD | kRegE,
                           kRegHL = kRegH | kRegL;

// Elements nest at most this deep; a deeper operand is refused, so that no
// translator recurses as deep as the source nests.
inline constexpr int kMaxElementNesting = 64;

struct Operand;

// An element taken apart once: a[i] or m{first,second}. The first bracket
// decides the form, so a[m{1,2}] is an array element indexed by a matrix
// element; a matrix index without a comma is the element number itself.
struct Element {
  std::string name;  // the array or matrix
  bool matrix = false;
  ValueKind name_kind = ValueKind::Byte;  // the kind its name has alone
  // Classified: the array index; for a matrix its first index, its second
  // (0 without a comma) and its first dimension as declared (0 when that
  // holds an element, which would index itself; the shape's word when the
  // name is no matrix). Empty when the operand is refused (not reachable).
  std::vector<Operand> parts;

  const Operand& index() const;   // the array index, or the matrix's first
  const Operand& second() const;  // a matrix's second index
  const Operand& first_dimension() const;
  // A part that takes a value a parenthesised part pushed.
  bool has_stacked_part() const;
};

struct Operand {
  std::string text;  // the operand's first word
  OperandForm form = OperandForm::Variable;
  AddressForm address = AddressForm::None;
  ValueKind kind = ValueKind::Byte;
  // Values its load or store takes off the stack. They lie on top, in this
  // order: a pointer's pushed address, or an element's pushed index parts
  // (a matrix's first index above its second).
  int pops = 0;
  // False when a part would be popped from deeper inside (an index of an
  // index, ^word as an index) or the elements nest too deep: no load can
  // reach it, and the statement is refused.
  bool reachable = true;
  Registers reads = 0;              // a register operand's own register
  Registers byte_load_changes = 0;  // what lda changes
  Registers word_load_changes = 0;  // what ldhl changes
  VarType type;                     // of the variable (for elements: of the array or matrix)
  // The shape of the entry the whole word names, cut at its last '[': what
  // the string and permanent forms go by, whatever the operand's form.
  VarType::Shape named_shape = VarType::Shape::Undeclared;
  bool square_bracket = false;    // the word holds '[' (an array element somewhere)
  bool nonempty_constant = false;  // a string constant with at least one character
  int decimal = -1;                // the value of up to five decimal digits, else -1
  // A pointer's address "byte": a pushed byte, which cannot be an address.
  bool byte_address = false;
  // An element, or the element a pointer's address names.
  Element element;

  bool is_byte() const { return kind == ValueKind::Byte; }
  bool is_word() const { return kind == ValueKind::Word; }
  bool is_pointer() const {
    return form == OperandForm::BytePointer || form == OperandForm::WordPointer;
  }
  bool is_element() const {
    return form == OperandForm::ArrayElement || form == OperandForm::MatrixElement;
  }
  bool is_stacked_byte() const { return form == OperandForm::Stacked && is_byte(); }
  bool is_stacked_word() const { return form == OperandForm::Stacked && is_word(); }
  bool names_permanent() const { return named_shape == VarType::Shape::Permanent; }
  bool names_string_constant() const { return named_shape == VarType::Shape::StringConstant; }
  // What the load into A (byte) or HL (word) changes.
  Registers load_changes(bool word) const { return word ? word_load_changes : byte_load_changes; }
};

Operand classify(const State& st, std::string_view text);

// "byte" or "word": as an operand, the value a parenthesised part left on
// the stack (see OperandForm::Stacked).
inline bool is_stacked_word(std::string_view word) { return word == "byte" || word == "word"; }

inline const Operand& Element::index() const { return parts[0]; }
inline const Operand& Element::second() const { return parts[1]; }
inline const Operand& Element::first_dimension() const { return parts[2]; }
inline bool Element::has_stacked_part() const {
  return index().form == OperandForm::Stacked ||
         (matrix && second().form == OperandForm::Stacked);
}

// The store of HL into a word destination leaves HL as it was: a variable,
// a fixed address or a pass-through target. Elements, pointers through
// variables, pushed addresses or elements, and permanent variables change it.
bool word_store_keeps_hl(const Operand& destination);

// The store of A into a byte destination leaves A as it was; the store
// through a pointer variable reads the pointer through A (the value is then
// in D).
bool byte_store_keeps_a(const Operand& destination);

// The operand's register is read after the statement changed it: its load
// would not see the value the statement started with.
inline bool reads_changed_register(const Operand& op, Registers changed) {
  return (op.reads & changed) != 0;
}

// Reports error 3 when an operand cannot be loaded where it stands (see
// `reachable`); the caller then writes nothing.
bool refuse_unreachable(State& st, std::initializer_list<const Operand*> operands);

}  // namespace kiv
