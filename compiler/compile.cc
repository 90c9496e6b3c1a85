#include "compile.h"

#include <sstream>

#include "classifier.h"
#include "diagnostics/diagnose.h"
#include "peephole.h"
#include "preprocessor.h"

namespace kiv {

void write_header(State& st, std::string_view description) {
  const Profile& p = st.profile;
  emit(st, p.header_title);
  emit(st, "");
  emit(st, "#include " + std::string(p.include_file));
  emit(st, "#define " + std::string(p.defined_symbol));
  emit(st, "MAX_X = " + std::to_string(p.max_x));
  emit(st, "MAX_Y = " + std::to_string(p.max_y));
  emit(st, "MAX_COL = " + std::to_string(p.max_col));
  emit(st, "MAX_ROW = " + std::to_string(p.max_row));
  emit(st, "  .org " + std::string(p.origin));
  if (!p.extra_console_line.empty()) *st.console << p.extra_console_line << '\n';
  if (p.description_line) emit(st, "  .db \"" + header_description(st, description) + "\",0");
  emit(st, p.graph_draw_line);
  emit(st, "");
  emit(st, "; CODE");
  emit(st, "");
}

void compile_line(State& st, std::string_view line) {
  ++st.line_number;
  check_line(st, line);
  if (is_statement_line(line, st.case_mode))
    preprocess(st, line);
  else
    emit(st, line);
}

void compile_lines(State& st, std::string_view source) {
  std::size_t start = 0;
  while (start < source.size()) {
    std::size_t nl = source.find('\n', start);
    if (nl == std::string_view::npos) nl = source.size();
    std::string_view line = source.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    compile_line(st, line);
    start = nl + 1;
  }
}

void write_data_section(State& st) {
  check_end_of_source(st);
  emit(st, "");
  emit(st, "; DATA");
  for (const std::string& l : st.data.lines) emit(st, l);
  emit(st, "");
  emit(st, "  .end");
}

namespace {

// Feeds lines into the peephole pass as they are written.
class PeepholeSink : public Sink {
 public:
  explicit PeepholeSink(Peephole& p) : p_(p) {}
  void line(std::string_view text) override { p_.line(text); }

 private:
  Peephole& p_;
};

}  // namespace

CompileResult compile_source(Target target, std::string_view source, CaseMode mode,
                             std::string_view description) {
  LineSink final_lines;
  Peephole peephole(final_lines);
  PeepholeSink raw(peephole);
  std::ostringstream console;
  State st(profile_for(target), raw, console);
  write_header(st, description);
  st.case_mode = mode;
  compile_lines(st, source);
  write_data_section(st);
  peephole.finish();
  return CompileResult{std::move(final_lines.lines), console.str()};
}

}  // namespace kiv
