// The operand loads and stores every translator builds on. Loads keep DE (and
// BC outside the matrix forms), so a caller may park its first operand there.
#pragma once

namespace kiv {

struct Operand;
struct State;

// Each takes a classified operand. One that cannot be loaded where it stands
// (see Operand::reachable) is reported and nothing is written; this also
// bounds how deep the element forms, which load their indices through these,
// call in. A permanent variable is reached through its pointer by all four:
// ldhl/sthl read and write the whole cell, lda/sta its low byte (keeping HL).
void lda(State& st, const Operand& operand);   // operand's byte into A
void ldhl(State& st, const Operand& operand);  // operand's value into HL (a byte also in A)
void sta(State& st, const Operand& operand);   // A into operand ("byte" and "word" name variables)
void sthl(State& st, const Operand& operand);  // HL into operand (two bytes)
// HL := address of the first character of a string operand.
void string_address(State& st, const Operand& operand);

}  // namespace kiv
