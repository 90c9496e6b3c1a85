// Microbenchmarks of the compiler's hot paths: word scanning, variable
// lookups, dispatch, the line checks, data-section appends and the peephole
// pass.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "compile.h"
#include "data_section.h"
#include "diagnostics/diagnose.h"
#include "dispatcher.h"
#include "peephole.h"
#include "text.h"
#include "vars/var_table.h"

namespace {

// Counts lines and keeps none, so a benchmark measures the producer.
class NullSink : public kiv::Sink {
 public:
  // Adds the length of the text, without counting a line end; the text itself is not stored, so
  // memory use stays flat however long a benchmark runs.
  void line(std::string_view text) override { bytes += text.size(); }
  std::size_t bytes = 0;
};

// Shared by BM_WordScanning and BM_WordViews, so that their times can be compared on the same
// input.
const std::string kStatement = "b12 = (ba5[b3] + 17)  ; a comment after the words";

void BM_WordScanning(benchmark::State& state) {
  // One iteration makes all four calls, so the reported time is their sum and not the cost of a
  // single word.
  for (auto _ : state) {
    benchmark::DoNotOptimize(kiv::first_word_lower(kStatement));
    benchmark::DoNotOptimize(kiv::second_word_lower(kStatement));
    benchmark::DoNotOptimize(kiv::last_word(kStatement));
    benchmark::DoNotOptimize(kiv::rest_after_first_word(kStatement));
  }
}
BENCHMARK(BM_WordScanning);

// The same pieces as views, as the dispatcher and the line checks take them.
void BM_WordViews(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(kiv::first_word_view(kStatement));
    benchmark::DoNotOptimize(kiv::second_word_view(kStatement));
    benchmark::DoNotOptimize(kiv::last_word_view(kStatement));
    benchmark::DoNotOptimize(kiv::rest_after_first_word_view(kStatement));
  }
}
BENCHMARK(BM_WordViews);

void BM_VariableLookup(benchmark::State& state) {
  kiv::VarTable table;
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) table.append("v" + std::to_string(i), kiv::ValueKind::Byte, {kiv::VarType::Shape::Byte});
  std::vector<std::string> names;
  // The names are built before the timed loop, so it measures no string building. The step of 7919
  // scatters the lookups over the table: with n = 1000 they go v0, v919, v838. The remainder stays
  // below n, so each name asked for was appended above.
  for (int i = 0; i < 1024; ++i) names.push_back("v" + std::to_string((i * 7919) % n));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(table.find(names[i++ % names.size()]));
}
BENCHMARK(BM_VariableLookup)->Arg(1000)->Arg(100000);

void BM_Dispatch(benchmark::State& state) {
  NullSink sink;
  // A stream without a buffer starts in a failed state, so whatever is written to it is dropped.
  std::ostream discard(nullptr);
  kiv::Compilation c(kiv::profile_for(kiv::Target::TI85), sink, discard, &discard,
                     kiv::Compilation::Pass::Raw);
  // Declares the variables that the statements below name, before the timed loop starts.
  c.lines("byte x\nbyte y\nword w\n");
  // Parts as the preprocessor hands them over, inside parentheses.
  const char* const statements[] = {"x = y", "y + 1", "cls", "w = x", "x == 3", "not x"};
  std::size_t i = 0;
  // The 6 is the number of statements above and must change with them: too large reads past the
  // array, too small leaves the last ones untimed.
  for (auto _ : state) benchmark::DoNotOptimize(kiv::dispatch(c.st, statements[i++ % 6], false));
}
BENCHMARK(BM_Dispatch);

// The checks behind the warnings, on whole lines that warn about nothing.
void BM_LineChecks(benchmark::State& state) {
  NullSink sink;
  std::ostream discard(nullptr);
  kiv::Compilation c(kiv::profile_for(kiv::Target::TI85), sink, discard, &discard,
                     kiv::Compilation::Pass::Raw);
  // The lines below use these four names; without the declarations they would no longer be lines
  // that warn about nothing.
  c.lines("byte a\nbyte b\nbarray s 9\nword w\n");
  const char* const lines[] = {"a = ((b + 1) * s[a])", "if (a == 3)",  "w = (w + 300)",
                               "disp text 0 1 \"HI\"",  "lda a", "  LD A,(HL)"};
  std::size_t i = 0;
  for (auto _ : state) kiv::check_line(c.st, lines[i++ % 6]);
}
BENCHMARK(BM_LineChecks);

void BM_DataSectionAppend(benchmark::State& state) {
  // A new section per iteration, so its growth from empty and its destruction are part of the
  // time.
  for (auto _ : state) {
    kiv::DataSection data;
    for (int i = 0; i < 1000; ++i) data.append("STR12:  .db \"HELLO WORLD\",0");
    benchmark::DoNotOptimize(data.lines.data());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DataSectionAppend);

void BM_Peephole(benchmark::State& state) {
  const std::vector<std::string> lines = {"; line 7 :x = (a + b)", "  LD A,(var_a)", "  PUSH HL",
                                          "  POP HL", "", "  LD (var_x),A"};
  NullSink sink;
  kiv::Peephole pass(sink);
  // One pass object takes the six lines over and over as a single stream, so the last line of a
  // round is followed by the first line of the next.
  for (auto _ : state)
    for (const std::string& l : lines) pass.line(l);
  // Called after the loop, so the cost of ending the stream is not in the time.
  pass.finish();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_Peephole);

// A whole compile of a realistic mix, per source line.
void BM_CompileLines(benchmark::State& state) {
  std::string src = "byte a\nbyte b\nbarray s 9\nword w\n";
  for (int i = 0; i < 1000; ++i)
    src += "a = ((b + 1) * s[a])\nif (a == 3)\n  LD A,(HL)\nendif\nw = (w + 300)\ndisp text 0 1 \"HI\"\n";
  // Sink, console and compilation are made anew here, so an iteration is a full compile from
  // header to finish and inherits no declarations from the one before.
  for (auto _ : state) {
    NullSink sink;
    std::ostringstream console;
    kiv::Compilation c(kiv::profile_for(kiv::Target::TI85), sink, console, &console);
    c.header("bench");
    c.lines(src);
    c.finish();
    benchmark::DoNotOptimize(sink.bytes);
  }
  state.SetItemsProcessed(state.iterations() * 6000);
}
BENCHMARK(BM_CompileLines);

}  // namespace

BENCHMARK_MAIN();
