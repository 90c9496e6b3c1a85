// Compiling a KIV source in process: the one place kiv calls the compiler.
#pragma once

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

  // The first error, or null when the source compiled without one.
  const Diagnostic* first_error() const;
  int warning_count() const;
};

// `optimise`: the compilers' -O.
Compiled compile_kiv(Target target, std::string_view source, bool inverted,
                     std::string_view description, std::string_view source_name = "prog.kiv",
                     bool optimise = false);

}  // namespace kiv::tool
