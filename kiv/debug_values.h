// The values of a program's variables on the emulated calculator, read in
// each variable's own type: `x` (a byte or a word), `s` (a string: its text
// up to the zero), `a` (a whole array), `a[3]` and `m{1,2}` (elements;
// an index is a number or a byte or word variable).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine.h"
#include "vars/var_table.h"

namespace kiv::tool {

struct Place {
  enum class Kind { Byte, Word, Text, Bytes, Words };
  Kind kind = Kind::Byte;
  uint16_t address = 0;
  int count = 1;         // elements of a whole array; bytes of a string
  std::string type;      // "byte", "word", "string 20", "barray 5", ...
  bool high_first = false;  // array and matrix words: high byte first
};

// Where a variable form lives; nothing, with `error` saying why, for a name
// the program does not declare or an index outside the variable.
std::optional<Place> locate(const emu::Machine& m, const std::vector<VarEntry>& variables,
                            std::string_view form, std::string& error);

// The value as kiv shows it: 5, 1000, "KIV", {1, 2, 3}.
std::string value_text(const emu::Machine& m, const Place& p);
// The bytes a value takes, to see whether it changed, and the value they
// hold.
std::vector<uint8_t> value_bytes(const emu::Machine& m, const Place& p);
std::string value_text(const Place& p, const std::vector<uint8_t>& bytes);

// Whether `expected` (a number: 12, $0C, 'A'; a quoted text; a list
// {1, 2}) is the value at the place.
bool value_is(const emu::Machine& m, const Place& p, std::string_view expected);

}  // namespace kiv::tool
