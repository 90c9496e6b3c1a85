// A direct interpreter of KIV as the user guide (docs/language*.md) defines
// it, for the statements the generated programs use. It is the model the
// compiled programs are compared with: it lays out the variables as the
// declarations do, runs the statements on a copy of the variable area and
// reports the bytes every declared variable holds at the end.
//
// It also judges whether a program is one the comparison may use: a program
// that reads or writes outside its declared variables, indexes past an
// array's end, uses a statement the guide reports as an error, or runs too
// long is "invalid", never compared.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace generative {

// Where the emulated calculators place GRAPH_MEM / PLOTSSCREEN, and what the
// variable area holds before the program runs.
inline constexpr uint16_t kAreaBase = 0x8800;
inline constexpr uint8_t kAreaFill = 0xA5;
inline constexpr int kAreaSize = 1024;  // up to the stack

struct ModelOptions {
  // A decimal constant of three characters or fewer above 255 is a word.
  bool short_constants_above_255_are_words = true;
  long max_steps = 200'000;  // statements executed before the run counts as endless
  // The compiler's second argument 1: statement lines begin with anything
  // but a small letter, and a destination written with a capital is taken
  // in small letters.
  bool inverted_case = false;
};

struct ModelVar {
  std::string name;
  char kind = 'b';        // 'b' or 'w'
  std::string type;       // byte word barray warray bmatrix wmatrix pword
  int offset = 0;         // from kAreaBase
  int size = 0;           // bytes in the variable area
  int d1 = 0, d2 = 0;     // matrix dimensions; elements for arrays in d1
};

struct ModelResult {
  bool valid = false;
  std::string why;                        // when not valid
  std::vector<ModelVar> vars;             // declaration order
  std::vector<uint8_t> area;              // the variable area from kAreaBase
  std::map<std::string, uint16_t> perm;   // permanent cells by variable name
  long steps = 0;
};

ModelResult run_model(const std::string& source, const ModelOptions& options = {});

}  // namespace generative
