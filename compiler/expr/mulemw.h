// sys_mulemw: HL := DE * HL (low 16 bits). Shared by the "*" operator and
// matrix element offsets, so one copy serves both.
#pragma once

namespace kiv {

struct State;

// Appends the routine to the data section the first time it is needed.
void append_mulemw(State& st);

}  // namespace kiv
