// Checks of a statement line as a whole, before it is taken apart: lines
// meant as labels or as Z80 instructions that the classifier takes for
// statements, and tabs, which separate no words.
#pragma once

#include <string_view>

namespace kiv {

struct State;

// The line's words as an assembler reads them: blanks and tabs both
// separate. Views into the line.
struct AsmWords {
  std::string_view first;    // the first word
  std::string_view operand;  // the first operand up to a ",", an index or the end of the word
  std::string_view rest;     // everything after the first word
  bool tab_indent = false;   // a tab stands before the first word
};
AsmWords asm_words(std::string_view line);

// Each returns true when it warned. `words` are the asm_words() of `line`.
bool check_label_line(State& st, const AsmWords& words);
bool check_z80_line(State& st, std::string_view line, const AsmWords& words);
// `statement` is one statement of the line (quoted texts replaced).
bool check_tab(State& st, std::string_view statement);

}  // namespace kiv
