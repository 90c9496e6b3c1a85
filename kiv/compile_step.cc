#include "compile_step.h"

#include "compile.h"

namespace kiv::tool {

const Diagnostic* Compiled::first_error() const {
  for (const Diagnostic& d : diagnostics)
    if (d.severity == Severity::Error) return &d;
  return nullptr;
}

int Compiled::warning_count() const {
  int n = 0;
  for (const Diagnostic& d : diagnostics) n += d.severity == Severity::Warning;
  return n;
}

Compiled compile_kiv(Target target, std::string_view source, bool inverted,
                     std::string_view description, std::string_view source_name,
                     bool optimise) {
  CompileResult r = compile_in_memory(
      target, inverted ? CaseMode::Inverted : CaseMode::Normal, description,
      [&](Compilation& c) {
        c.st.source_name = source_name;
        c.lines(source);
      },
      optimise);
  Compiled c;
  for (const std::string& line : r.lines) c.asm_text += line + "\n";
  c.kiv_lines = std::move(r.source_lines);
  c.variables = std::move(r.variables);
  c.diagnostics = std::move(r.records);
  return c;
}

}  // namespace kiv::tool
