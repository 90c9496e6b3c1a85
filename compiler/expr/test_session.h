// Test support for the expression and block translators: one compilation kept
// open across calls, so a test declares variables first and then looks at the
// lines (and value kind) of the statements that follow.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "compile.h"
#include "dispatcher.h"
#include "peephole.h"
#include "state.h"

namespace kiv::testing {

using Lines = std::vector<std::string>;

class Session {
 public:
  explicit Session(Target target = Target::TI85) : st(profile_for(target), sink_, console_) {}

  // Compiles source lines and returns their code: echo comments and the
  // equates of declarations left out, the peephole pass applied on request.
  Lines code(std::string_view source, bool peephole = false) {
    const std::size_t from = sink_.lines.size();
    std::size_t start = 0;
    while (start < source.size()) {
      std::size_t nl = source.find('\n', start);
      if (nl == std::string_view::npos) nl = source.size();
      compile_line(st, source.substr(start, nl - start));
      start = nl + 1;
    }
    Lines out;
    for (std::size_t i = from; i < sink_.lines.size(); ++i) {
      const std::string& l = sink_.lines[i];
      if (l.rfind("; line ", 0) != 0 && l.rfind("var_", 0) != 0) out.push_back(l);
    }
    return peephole ? after_peephole(out) : out;
  }

  // One parenthesised part as the preprocessor hands it over (flag 0).
  Lines part(std::string_view text) {
    const std::size_t from = sink_.lines.size();
    kind = dispatch(st, text, false);
    return Lines(sink_.lines.begin() + static_cast<std::ptrdiff_t>(from), sink_.lines.end());
  }

  std::string console() const { return console_.str(); }
  const Lines& data() const { return st.data.lines; }

  static Lines after_peephole(const Lines& lines) {
    LineSink out;
    Peephole p(out);
    for (const std::string& l : lines) p.line(l);
    p.finish();
    Lines kept;
    for (std::string& l : out.lines)
      if (!l.empty()) kept.push_back(std::move(l));
    return kept;
  }

 private:
  LineSink sink_;
  std::ostringstream console_;

 public:
  State st;
  char kind = 'n';  // of the last part()
};

}  // namespace kiv::testing
