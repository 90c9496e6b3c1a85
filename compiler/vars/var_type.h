// What a declaration makes of a variable: its shape and the kind of value it
// holds, as records, never as text.
#pragma once

#include <string>
#include <string_view>

namespace kiv {

enum class ValueKind { Byte, Word };

// What a statement in parentheses left on the stack for the statement around it.
enum class Pushed { Nothing, Byte, Word };

struct VarType {
  enum class Shape {
    Undeclared,
    Byte,
    Word,
    ByteArray,  // barray and string
    WordArray,
    ByteMatrix,
    WordMatrix,
    Permanent,
    StringConstant,
  };
  VarType() = default;
  VarType(Shape s, std::string d1 = {}) : shape(s), first_dimension(std::move(d1)) {}

  Shape shape = Shape::Undeclared;
  std::string first_dimension;  // matrices: d1 as declared

  bool is(Shape s) const { return shape == s; }
  bool is_matrix() const { return shape == Shape::ByteMatrix || shape == Shape::WordMatrix; }
  // Strings, arrays and matrices: a number operand takes their first byte.
  bool is_collection() const {
    return shape == Shape::ByteArray || shape == Shape::WordArray ||
           shape == Shape::StringConstant || is_matrix();
  }
};

// The word a declaration of the shape is known by ("b" for none): element
// addressing reads a matrix's first dimension where another shape has only
// this word.
constexpr std::string_view shape_word(VarType::Shape s) {
  switch (s) {
    case VarType::Shape::Byte: return "byte";
    case VarType::Shape::Word: return "word";
    case VarType::Shape::ByteArray: return "barray";
    case VarType::Shape::WordArray: return "warray";
    case VarType::Shape::ByteMatrix: return "bmatrix";
    case VarType::Shape::WordMatrix: return "wmatrix";
    case VarType::Shape::Permanent: return "pword";
    case VarType::Shape::StringConstant: return "constr";
    case VarType::Shape::Undeclared: break;
  }
  return "b";
}

}  // namespace kiv
