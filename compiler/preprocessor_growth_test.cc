// The preprocessor's work grows linearly with the length of a line: hostile
// lines eight times as long must take about eight times as long, not 64.
// The check compares processor time at two sizes, never against a clock limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>

#include "compile.h"

namespace kiv {
namespace {

double cpu_seconds(const std::string& source) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const std::clock_t start = std::clock();
    const CompileResult r = compile_source(Target::TI85, source);
    const std::clock_t end = std::clock();
    EXPECT_FALSE(r.lines.empty());
    best = std::min(best, static_cast<double>(end - start) / CLOCKS_PER_SEC);
  }
  return best;
}

std::string repeated(std::string_view piece, std::size_t n) {
  std::string s;
  s.reserve(piece.size() * n);
  for (std::size_t i = 0; i < n; ++i) s += piece;
  return s;
}

TEST(PreprocessorGrowth, LinearInLineLength) {
  struct Case {
    const char* what;
    std::function<std::string(std::size_t)> source;
  };
  const Case cases[] = {
      {"string constants on one line",
       [](std::size_t n) { return "disp text 0 0" + repeated(" \"a\"", n) + "\n"; }},
      {"unmatched parentheses, then a line of quotes",
       [](std::size_t n) { return "x = " + repeated("(", n) + "\nx = " + repeated("\"", n + 1) + "\n"; }},
      {"nested parentheses",
       [](std::size_t n) { return "byte a\na = " + repeated("(", n) + "a + 1" + repeated(")", n) + "\n"; }},
  };
  constexpr std::size_t kSmall = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double small = cpu_seconds(c.source(kSmall));
    const double large = cpu_seconds(c.source(8 * kSmall));
    // Linear work gives about 8 (more with caches outgrown); the square of
    // the length would give 64.
    EXPECT_LT(large, 24 * std::max(small, 1e-3)) << small << " s, then " << large << " s";
  }
}

}  // namespace
}  // namespace kiv
