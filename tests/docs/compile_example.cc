#include "compile_example.h"

#include <sstream>

#include "compile.h"
#include "state.h"

namespace kiv::docs {

ExampleResult compile_example(Target target, std::string_view source) {
  LineSink out;
  std::ostringstream console;
  std::ostringstream diagnostics;
  State st(profile_for(target), out, console, diagnostics);
  st.source_name = "example.kiv";
  write_header(st, "example");
  compile_lines(st, source);
  write_data_section(st);
  return ExampleResult{console.str(), diagnostics.str(), st.error_count, st.warning_count};
}

}  // namespace kiv::docs
