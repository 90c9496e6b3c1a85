/*
 * Runs a compilation from header to `.end`. Each step writes through st.out, which leads to the
 * optimiser when there is one, and finish() then drains the stages in the order the lines pass
 * them. The in-memory entries wrap the same steps around a sink and streams of their own.
 */
#include "compile.h"

#include <sstream>

#include "classifier.h"
#include "diagnostics/diagnose.h"
#include "preprocessor.h"

namespace kiv {

void Compilation::header(std::string_view description) {
  const Profile& p = st.profile;
  emit(st, p.header_title);
  emit(st, "");
  emit(st, {"#include ", p.include_file});
  emit(st, {"#define ", p.defined_symbol});
  emit(st, {"MAX_X = ", std::to_string(p.max_x)});
  emit(st, {"MAX_Y = ", std::to_string(p.max_y)});
  emit(st, {"MAX_COL = ", std::to_string(p.max_col)});
  emit(st, {"MAX_ROW = ", std::to_string(p.max_row)});
  emit(st, {"  .org ", p.origin});
  if (!p.extra_console_line.empty()) *st.console << p.extra_console_line << '\n';
  if (p.description_line) emit(st, "  .db \"" + header_description(st, description) + "\",0");
  emit(st, p.graph_draw_line);
  emit(st, "");
  emit(st, "; CODE");
  emit(st, "");
}

// Redirects st.out, so lines emitted earlier would miss the optimiser; hence the call before
// header().
void Compilation::optimise() {
  optimiser_ = std::make_unique<opt::Optimiser>(st.profile.relocates_labels);
  st.out = optimiser_.get();
  st.optimising = true;
}

void Compilation::line(std::string_view line) { compile_line(st, line); }

void compile_line(State& st, std::string_view line) {
  // Counting first makes the first line number 1, which leaves 0 free for lines that have no
  // source line.
  ++st.line_number;
  st.out->source_line(st.line_number);
  // The check runs before the translation, so it sees the state as the earlier lines left it.
  check_line(st, line);
  if (is_statement_line(line, st.case_mode))
    preprocess(st, line);
  else
    st.out->user_line(line);
}

void Compilation::lines(std::string_view source) {
  for_each_source_line(source, [&](std::string_view l) { line(l); });
}

void Compilation::finish() {
  check_end_of_source(st);
  st.out->source_line(0);
  emit(st, "");
  emit(st, "; DATA");
  // The optimiser needs the routines' positions before the data lines arrive, because those
  // positions count from the first data line.
  if (optimiser_) optimiser_->begin_data(st.data.routines);
  for (const std::string& l : st.data.lines) emit(st, l);
  emit(st, "");
  emit(st, "  .end");
  // The optimiser hands its lines to the peephole pass, so it must finish before that pass gives
  // up its held line.
  if (optimiser_) optimiser_->finish(peephole_);
  peephole_.finish();
}

CompileResult compile_in_memory(Target target, CaseMode mode, std::string_view description,
                                const std::function<void(Compilation&)>& feed, bool optimise) {
  LineSink out;
  std::ostringstream console, diagnostics;
  std::vector<Diagnostic> records;
  Compilation c(profile_for(target), out, console, &diagnostics);
  if (optimise) c.optimise();
  // Mode and records are set before the header, so anything reported from there on is recorded.
  c.st.case_mode = mode;
  c.st.records = &records;
  c.header(description);
  feed(c);
  c.finish();
  return CompileResult{std::move(out.lines), std::move(out.from), console.str(), diagnostics.str(),
                       std::move(records), c.st.vars.entries()};
}

CompileResult compile_source(Target target, std::string_view source, CaseMode mode,
                             std::string_view description, bool optimise) {
  return compile_in_memory(target, mode, description, [&](Compilation& c) { c.lines(source); },
                           optimise);
}

}  // namespace kiv
