#include "compile_step.h"

#include <sstream>

#include "calculator_size.h"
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

namespace {

// The lines straight into the assembly text, with the source line of each
// and the running bound on the code they make.
class TextSink : public Sink {
 public:
  explicit TextSink(Compiled& c) : c_(c) {}
  void line(std::string_view text) override {
    c_.asm_text.append(text);
    c_.asm_text.push_back('\n');
    c_.kiv_lines.push_back(current_);
    c_.code_bytes_at_least += code_bytes_of_line(text);
  }
  void source_line(int n) override { current_ = n; }

 private:
  Compiled& c_;
  int current_ = 0;
};

}  // namespace

Compiled compile_kiv(Target target, std::string_view source, bool inverted,
                     std::string_view description, std::string_view source_name,
                     std::size_t stop_above, bool optimise) {
  Compiled out;
  TextSink sink(out);
  std::ostringstream console, diagnostics;
  std::vector<Diagnostic> records;
  Compilation c(profile_for(target), sink, console, &diagnostics);
  if (optimise) c.optimise();
  c.st.case_mode = inverted ? CaseMode::Inverted : CaseMode::Normal;
  c.st.records = &records;
  c.st.source_name = source_name;
  c.header(description);
  // Past the bound the rest of the source is only scanned for its line ends.
  for_each_source_line(source, [&](std::string_view line) {
    if (out.stopped_after_line) return;
    c.line(line);
    if (out.code_bytes_at_least > stop_above) out.stopped_after_line = c.st.line_number;
  });
  if (!out.stopped_after_line) c.finish();
  out.variables = c.st.vars.entries();
  out.diagnostics = std::move(records);
  return out;
}

}  // namespace kiv::tool
