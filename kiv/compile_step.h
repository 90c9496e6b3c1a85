// Compiling a KIV source in process: the one place kiv calls the compiler.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "profiles.h"

namespace kiv::tool {

struct SourceError {
  int line = 0;          // KIV source line
  std::string message;   // "Error#3 - ..."
};

struct Compiled {
  std::string asm_text;  // the .asm the compiler programs write
  std::vector<SourceError> errors;
};

// `optimise`: the compilers' -O.
Compiled compile_kiv(Target target, std::string_view source, bool inverted,
                     std::string_view description, bool optimise = false);

}  // namespace kiv::tool
