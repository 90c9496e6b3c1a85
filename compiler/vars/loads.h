// The operand loads and stores every translator builds on. Loads keep DE (and
// BC outside the matrix forms), so a caller may park its first operand there.
#pragma once

#include <string_view>

namespace kiv {

struct Operand;
struct State;

// Each takes the operand's first word. A permanent variable is reached
// through its pointer by all four: ldhl/sthl read and write the whole cell,
// lda/sta its low byte (keeping HL).
void lda(State& st, std::string_view operand);   // operand's byte into A
void ldhl(State& st, std::string_view operand);  // operand's value into HL (a byte also in A)
void sta(State& st, std::string_view operand);   // A into operand
void sthl(State& st, std::string_view operand);  // HL into operand (two bytes)
// The same for an operand already classified and not refused: a translator
// that classified it for its own choices spares the second classification.
void lda(State& st, const Operand& operand);
void ldhl(State& st, const Operand& operand);
void sta(State& st, const Operand& operand);
void sthl(State& st, const Operand& operand);
// HL := address of the first character of a string operand.
void string_address(State& st, std::string_view operand);

}  // namespace kiv
