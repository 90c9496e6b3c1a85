// Compiling a KIV source in process: the one place kiv calls the compiler.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "profiles.h"
#include "vars/var_table.h"

namespace kiv::tool {

struct SourceError {
  int line = 0;          // KIV source line
  std::string message;   // "Error#3 - ..."
};

struct Compiled {
  std::string asm_text;  // the .asm the compiler programs write
  // By .asm line (from 0): the KIV line the compiler wrote it for, 0 for
  // none (the header, the runtime routines and data).
  std::vector<int> kiv_lines;
  std::vector<VarEntry> variables;  // as declared, for showing their values
  std::vector<SourceError> errors;
};

Compiled compile_kiv(Target target, std::string_view source, bool inverted,
                     std::string_view description);

}  // namespace kiv::tool
