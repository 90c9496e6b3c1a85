// Compiles long sources on several threads, with output identical byte for
// byte to a compile on one thread.
//
// The first lines_alone lines compile on the calling thread. The rest come in
// waves, each cut into pieces that threads translate at once. A piece must
// start from the state the lines before it leave (Carried and the data
// section's flags), which is known only once they are translated. So in each
// round of a wave:
//   - the first piece not yet kept runs from that true state (exact);
//   - each later piece runs from the state at the round's start (relative),
//     with what it can know alone: its first line number and, as the quotes
//     of the lines before it tell, its first STR number. Its label counters
//     and the offset count from 0 and are written as marks (counter_text),
//     and it records the names it looks up among the variables of earlier
//     lines.
// Going up the wave, a relative piece is kept when nothing it could not know
// made a difference (parallel/piece.h, and the clash check here): no block
// open where it starts, the variable area named as at the round's start, no
// name it looked up appended before it in the round, no undeclared name it
// reported or flag it found unset that an earlier piece of the round
// reported or set. A runtime routine an earlier piece appended is left out of
// its data lines, and its marks become the counts before it. The first piece
// that fails starts the next round from the now known state; it and the
// pieces after it run again. A wave whose rounds keep failing finishes as one
// exact piece, and so do the next few waves. A piece not kept costs time,
// never output.
//
// The pieces' output passes their own peephole pass and is joined in order
// on a writer thread, with the one line a held "  PUSH HL" may cancel across
// a piece's edge put right; console lines, warnings, data lines and counts
// are joined in order. The driver's thread reads the next wave while a
// coordinator thread compiles one.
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
  std::size_t piece_lines = 2048;  // lines per piece
  // Pieces of a wave per thread: more than one lets a thread that is done
  // early take another while a slow piece finishes.
  unsigned pieces_per_thread = 2;
  // Lines compiled on one thread before the waves: a shorter source is done
  // before threads could start, and declarations, which later pieces would
  // wait for, mostly stand there.
  std::size_t lines_alone = 32768;
};

// What a compile in pieces did: the pieces, the runs of them (a piece that
// is not kept runs again) and those kept from a relative start.
struct ParallelStats {
  std::size_t pieces = 0;
  std::size_t runs = 0;
  std::size_t kept_relative = 0;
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
  // Valid after end().
  const ParallelStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Compiles a whole source text in memory as the driver does, in pieces on
// threads as `plan` says (its small pieces let tests put the cuts anywhere).
CompileResult compile_source_in_pieces(Target target, std::string_view source, ParallelPlan plan,
                                       CaseMode mode = CaseMode::Normal,
                                       ParallelStats* stats = nullptr);

}  // namespace kiv
