// Blocks still open at the end of the source, reported at the lines that
// opened them.
#pragma once

namespace kiv {

struct State;

// Blocks that opened since the last call opened on `line` (called before each
// line is translated, with the previous line's number).
void note_opened_blocks(State& st, int line);
void report_open_blocks(State& st);

}  // namespace kiv
