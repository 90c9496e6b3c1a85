/*
 * Compiles one example with its streams in memory, then takes the missing-return warnings out of
 * both the text and the count. The records list tells which warnings those are.
 */
#include "compile_example.h"

#include <sstream>

#include "compile.h"
#include "state.h"

namespace kiv::docs {

ExampleResult compile_example(Target target, std::string_view source) {
  LineSink out;
  std::ostringstream console;
  std::ostringstream diagnostics;
  std::vector<Diagnostic> records;
  Compilation c(profile_for(target), out, console, &diagnostics);
  c.st.source_name = "example.kiv";
  c.st.records = &records;
  c.header("example");
  c.lines(source);
  c.finish();
  // A guide's example is a piece of a program: it need not end in a return.
  std::string said = diagnostics.str();
  int warnings = c.st.warning_count;
  for (const Diagnostic& d : records) {
    if (d.kind != WarningKind::NoReturn) continue;
    std::ostringstream line;
    render_located(d, "", line);
    // Rendering the record again gives the text to cut; one match is erased per record, so
    // repeated warnings go one by one.
    if (const std::size_t at = said.find(line.str()); at != std::string::npos)
      said.erase(at, line.str().size());
    --warnings;
  }
  return ExampleResult{console.str(), said, c.st.error_count, warnings};
}

}  // namespace kiv::docs
