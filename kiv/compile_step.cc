#include "compile_step.h"

#include <cstdlib>
#include <sstream>

#include "compile.h"

namespace kiv::tool {

Compiled compile_kiv(Target target, std::string_view source, bool inverted,
                     std::string_view description, bool optimise) {
  CompileResult r = compile_source(target, source, inverted ? CaseMode::Inverted : CaseMode::Normal,
                                   description, optimise);
  Compiled c;
  for (const std::string& line : r.lines) c.asm_text += line + "\n";
  // Error lines read "line N, Error#K - message".
  std::istringstream console(r.console);
  for (std::string line; std::getline(console, line);) {
    const size_t comma = line.find(", Error#");
    if (line.rfind("line ", 0) != 0 || comma == std::string::npos) continue;
    c.errors.push_back({std::atoi(line.c_str() + 5), line.substr(comma + 2)});
  }
  return c;
}

}  // namespace kiv::tool
