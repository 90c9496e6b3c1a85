// The relocation of an in-program label: the shells load a program anywhere,
// so after "  LD HL,<label>" the label's offset becomes its run address by
// adding the word at PROGRAM_ADDR. Targets that run programs where they were
// assembled write nothing.
#pragma once

namespace kiv {

struct State;

// Whether DE must survive the relocation (it may hold a waiting operand).
enum class KeepDe : bool { No, Yes };

void relocate_hl(State& st, KeepDe keep);

}  // namespace kiv
