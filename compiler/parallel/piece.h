// A piece of lines compiled on a thread: where it starts, what it ends with,
// and the rules that tell whether a piece started from the state at its
// round's start holds (see parallel.h).
#pragma once

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "peephole.h"
#include "sink.h"
#include "state.h"

namespace kiv::parallel {

using Flags = DataSection::Flags;

// Where a piece starts, or where it ends: the state a line finds.
struct Start {
  Carried carried;
  Flags flags;
};

// Marks of the line whose while test is due or was reported: a later line
// never matches them, so past ones are all the same as none.
void forget_line_marks(Carried& c);

// The values a piece that counted from 0 adds its counts to, by Counter.
using Bases = std::array<int, 6>;
Bases bases_of(const Carried& c);

// The text with each counter's mark replaced by its value.
void replace_marks(std::string& text, const Bases& bases);

// One run of a piece: its start, and the state, output and messages it ends
// with. An exact run starts from the true state. A relative run starts from
// the state at the start of the round, except for what a piece can know
// without the lines ahead of it: its first line number and STR number; its
// label counters and offset count from 0 (State::relative_counters), and it
// records which names it looked up in the variables of earlier lines.
struct Run {
  Run(const Profile& profile, bool checked)
      : st(checked ? State(profile, peephole, console, diagnostics)
                   : State(profile, peephole, console)) {}

  bool relative = false;
  Start start;
  std::vector<std::uint64_t> base_lookups;
  TextSink text;
  Peephole peephole{text};
  std::ostringstream console;
  std::ostringstream diagnostics;
  State st;
};

Start end_of(const Run& r);

// What the relative runs of a round start from: the round's start with the
// label counters and the offset at 0 and no block open. Each run takes its
// own first line number and STR number into it.
Start relative_start(const Start& round);

// Whether a relative run translated its lines as a run from `before`, the
// true end of the piece before it, would have: what it could not know was
// the same at `round`, where it started, or it did not look. The names it
// looked up are checked apart (the key map in parallel.cc).
bool relative_run_holds(const Run& r, const Start& before, const Start& round);

// A relative run's end, with its counts added to the values at `before`.
Start absolute_end(const Run& r, const Start& before);

}  // namespace kiv::parallel
