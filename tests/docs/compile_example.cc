/*
 * Compiles one example through the header, lines and finish steps in that order, then copies out
 * the messages and counts; the generated output in the LineSink is dropped.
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
  Compilation c(profile_for(target), out, console, &diagnostics);
  c.st.source_name = "example.kiv";
  c.header("example");
  c.lines(source);
  c.finish();
  return ExampleResult{console.str(), diagnostics.str(), c.st.error_count, c.st.warning_count};
}

}  // namespace kiv::docs
