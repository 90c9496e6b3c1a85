// Compiles long sources on several threads, with output identical byte for
// byte to a compile on one thread.
//
// The lines are taken in waves, each cut into pieces that threads translate
// at once. A piece must start from the state the lines before it leave
// (Carried and the data section's flags), which is known only once they are
// translated, so a piece starts from a guess and is kept only when the
// guess proves to be that state:
//   1. The first piece of a wave starts from the true state; the others run
//      once without output or checks, from the wave's start, to learn what
//      each piece does to the counters, the variables and the flags.
//   2. From those effects each later piece gets its start; all run again in
//      full, with output, line checks and console lines.
//   3. Going up the wave, a piece whose start equals the end of the piece
//      before it (compared in full) is kept. The first that differs starts
//      again from that end, which is then known, and the pieces after it
//      from new guesses; this repeats until every piece is kept.
// A wrong guess costs time, never output: a kept piece began from exactly
// the state a run on one thread would have had. The pieces' output passes
// their own peephole pass and is joined in order on a thread of its own,
// with the one line a held "  PUSH HL" may cancel across a piece's edge put
// right; their console lines, warnings, data lines and counts are joined
// in order.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compile.h"

namespace kiv {

struct ParallelPlan {
  unsigned threads = 0;            // 0: the machine's, at most 16; 1: no threads
  std::size_t piece_lines = 4096;  // lines per piece; a wave has one per thread
};

class ParallelLines {
 public:
  // The compilation's header is written; its lines go through its peephole
  // pass (Pass::Optimised). `output_ok`, asked on the thread that writes
  // after each piece, tells whether the output still takes lines.
  ParallelLines(Compilation& c, ParallelPlan plan = {},
                std::function<bool()> output_ok = [] { return true; });
  ~ParallelLines();
  ParallelLines(const ParallelLines&) = delete;
  ParallelLines& operator=(const ParallelLines&) = delete;

  // The next source line (copied).
  void add(std::string_view line);
  // False once writing the output failed; later lines need not come.
  bool ok() const;
  // Compiles the lines still waiting and writes all output; then the
  // compilation can finish().
  void end();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kiv
