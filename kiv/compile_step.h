// Compiling a KIV source in process: the one place kiv calls the compiler.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostic.h"
#include "profiles.h"
#include "vars/var_table.h"

namespace kiv::tool {

struct Compiled {
  std::string asm_text;  // the .asm the compiler programs write
  // By .asm line (from 0): the KIV line the compiler wrote it for, 0 for
  // none (the header, the runtime routines and data).
  std::vector<int> kiv_lines;
  std::vector<VarEntry> variables;  // as declared, for showing their values
  // Every error and warning, in the order the compiler made them, each
  // naming `source_name`.
  std::vector<Diagnostic> diagnostics;
  // A bound below the code the assembly text makes (code_bytes_at_least).
  std::size_t code_bytes_at_least = 0;
  // The source line after which the compile stopped, its code past
  // `stop_above` bytes; 0 when it went to the end.
  int stopped_after_line = 0;

  // The first error, or null when the source compiled without one.
  const Diagnostic* first_error() const;
  int warning_count() const;
};

// Stops, with a partial assembly text, as soon as the code is sure to pass
// `stop_above` bytes, so a source too large for the calculator costs no
// more than the lines it takes to know it (with -O only at the end, since
// the optimiser holds every line until then). `optimise`: the compilers' -O.
Compiled compile_kiv(Target target, std::string_view source, bool inverted,
                     std::string_view description, std::string_view source_name = "prog.kiv",
                     std::size_t stop_above = SIZE_MAX, bool optimise = false);

}  // namespace kiv::tool
