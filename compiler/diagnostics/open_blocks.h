// Blocks still open at the end of the source, reported at the lines that
// opened them.
#pragma once

namespace kiv {

struct State;

void report_open_blocks(State& st);

}  // namespace kiv
