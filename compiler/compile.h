// The compile loop and the finishing lines, independent of files, so the
// driver streams through them and tests compile a few lines in memory.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "profiles.h"
#include "state.h"

namespace kiv {

// The assembly header of the profile; the description line where it has one.
void write_header(State& st, std::string_view description);
// One source line: counts it, then translates it or copies it through.
void compile_line(State& st, std::string_view line);
// Each line of a source text (split at LF, a CR before it dropped); a final
// LF opens no empty last line.
void compile_lines(State& st, std::string_view source);
// "", "; DATA", the data section, "", "  .end".
void write_data_section(State& st);

struct CompileResult {
  std::vector<std::string> lines;  // after the peephole pass
  std::string console;             // error lines (and "OSHELL" for that profile)
};

// Compiles a whole source text (lines split at LF, a CR before it dropped)
// and runs the peephole pass, all in memory.
CompileResult compile_source(Target target, std::string_view source,
                             CaseMode mode = CaseMode::Normal,
                             std::string_view description = "prog");

}  // namespace kiv
