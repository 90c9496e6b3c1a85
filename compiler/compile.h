// The one compile pipeline: header, source lines, data section, and the
// peephole pass on the lines as they are produced. The driver, the in-memory
// entry below, the tests, the fuzz target and the benchmarks all run it.
#pragma once

#include <functional>
#include <memory>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "line_ends.h"
#include "optimise/optimiser.h"
#include "peephole.h"
#include "profiles.h"
#include "state.h"

namespace kiv {

// Each line of a source text, split at LF, CRLF or a lone CR; a final line
// end opens no empty last line.
template <typename Each>
void for_each_source_line(std::string_view source, Each&& each) {
  files::for_each_line_of(source, each);
}

// One source line: counts it, checks it, then translates it or copies it
// through.
void compile_line(State& st, std::string_view line);

class Compilation {
 public:
  // Optimised: every line goes through the peephole pass into `out`.
  // Raw: lines reach `out` as translated (tests look at them so).
  enum class Pass { Optimised, Raw };

  // Without a diagnostics stream no line is checked and no warning written.
  Compilation(const Profile& profile, Sink& out, std::ostream& console,
              std::ostream* diagnostics, Pass pass = Pass::Optimised)
      : peephole_(out),
        output_(&out),
        pass_(pass),
        st(diagnostics ? State(profile, first_sink(pass, out), console, *diagnostics)
                       : State(profile, first_sink(pass, out), console)) {}

  // -O: the lines go through the optimiser before the peephole pass. Called
  // before the header; such a compilation runs on one thread.
  void optimise();
  bool optimising() const { return optimiser_ != nullptr; }

  // The assembly header of the profile; the description line where it has one.
  void header(std::string_view description);
  // One source line: counts it, then translates it or copies it through.
  void line(std::string_view line);
  // Each line of a source text (for_each_source_line).
  void lines(std::string_view source);
  // "", "; DATA", the data section, "", "  .end"; then the held last line.
  void finish();

  // The pass the lines go through, and the sink it writes to.
  Peephole& peephole() { return peephole_; }
  Sink& output() { return *output_; }
  Pass pass() const { return pass_; }

 private:
  Sink& first_sink(Pass pass, Sink& out) { return pass == Pass::Optimised ? peephole_ : out; }

  Peephole peephole_;
  std::unique_ptr<opt::Optimiser> optimiser_;
  Sink* output_;
  Pass pass_;

 public:
  State st;
};

struct CompileResult {
  std::vector<std::string> lines;  // after the peephole pass
  // By line: the source line it came from, 0 for the header and the data
  // section (kept as the lines are written).
  std::vector<int> source_lines;
  std::string console;             // error lines (and "OSHELL" for that profile)
  std::string diagnostics;         // "<source>:<line>: warning: ..." lines
  std::vector<Diagnostic> records;  // every error and warning, in the order made
  std::vector<VarEntry> variables;  // every entry of the variable table, in order
};

// Compiles in memory: the header, the lines `feed` gives the compilation,
// the end.
CompileResult compile_in_memory(Target target, CaseMode mode, std::string_view description,
                                const std::function<void(Compilation&)>& feed,
                                bool optimise = false);

// Compiles a whole source text in memory.
CompileResult compile_source(Target target, std::string_view source,
                             CaseMode mode = CaseMode::Normal,
                             std::string_view description = "prog", bool optimise = false);

}  // namespace kiv
