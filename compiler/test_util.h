// Test support: translates a few source lines in memory and hands back the
// code lines (echo comments left out), the data section and the console.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "compile.h"
#include "peephole.h"
#include "state.h"

namespace kiv::testing {

struct Translation {
  std::vector<std::string> code;  // lines written for the statements, no echo comments
  std::vector<std::string> data;  // the data section as appended
  std::string console;            // error lines
};

inline Translation translate(Target target, std::string_view source, bool peephole = false,
                             CaseMode mode = CaseMode::Normal) {
  LineSink sink;
  std::ostringstream console;
  State st(profile_for(target), sink, console);
  st.case_mode = mode;
  std::size_t start = 0;
  while (start <= source.size()) {
    std::size_t nl = source.find('\n', start);
    std::string_view line = source.substr(start, nl == std::string_view::npos ? nl : nl - start);
    if (!(nl == std::string_view::npos && line.empty())) compile_line(st, line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  Translation t;
  std::vector<std::string> code;
  for (std::string& l : sink.lines)
    if (l.rfind("; line ", 0) != 0) code.push_back(std::move(l));
  if (peephole) {
    LineSink out;
    Peephole p(out);
    for (const std::string& l : code) p.line(l);
    p.finish();
    code = std::move(out.lines);
    if (!code.empty() && code.back().empty()) code.pop_back();
  }
  t.code = std::move(code);
  t.data = st.data.lines;
  t.console = console.str();
  return t;
}

using Lines = std::vector<std::string>;

}  // namespace kiv::testing
