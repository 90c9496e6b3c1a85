#include "peephole.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

std::vector<std::string> run(std::vector<std::string> in) {
  LineSink out;
  Peephole p(out);
  for (const auto& l : in) p.line(l);
  p.finish();
  return out.lines;
}

TEST(Peephole, RemovesPushPopPairsInOnePass) {
  using V = std::vector<std::string>;
  // In the second case the second push releases the first, the first pop cancels the second push,
  // and the last pop is written.
  const std::pair<V, V> cases[] = {
      {{"a", "  PUSH HL", "  POP HL", "  .end"}, {"a", "  .end"}},
      {{"  PUSH HL", "  PUSH HL", "  POP HL", "  POP HL", "x"}, {"  PUSH HL", "  POP HL", "x"}},
      {{"  PUSH HL", "  POP HL", "  PUSH HL", "  POP HL", "x"}, {"x"}},
      {{"  PUSH HL", "  POP HL", "  POP HL"}, {"  POP HL"}},
      {{"  push hl", "  pop hl", "x"}, {"  push hl", "  pop hl", "x"}},
      {{"  PUSH HL ; keep", "  POP HL", "x"}, {"  PUSH HL ; keep", "  POP HL", "x"}},
      {{"", "a", "", "", "b"}, {"a", "b"}},
      {{"a", ""}, {"a", ""}},  // the last line is always written
  };
  for (const auto& [in, expected] : cases) EXPECT_EQ(run(in), expected);
}

// Each line keeps the source line it was written in, also a "  PUSH HL"
// that waited into the next source line; a pair removed across two lines
// takes neither line's mark with it.
TEST(Peephole, LinesKeepTheirSourceLine) {
  struct Case {
    std::vector<std::pair<int, std::string>> in;  // source line, text
    std::vector<std::string> lines;
    std::vector<int> from;
  };
  const Case cases[] = {
      {{{1, "a"}, {1, "  PUSH HL"}, {2, "b"}}, {"a", "  PUSH HL", "b"}, {1, 1, 2}},
      {{{1, "  PUSH HL"}, {2, "  POP HL"}, {2, "b"}, {3, "c"}}, {"b", "c"}, {2, 3}},
      {{{1, "  PUSH HL"}, {2, ""}, {3, "c"}}, {"  PUSH HL", "c"}, {1, 3}},
      {{{1, "  PUSH HL"}, {0, "  .end"}}, {"  PUSH HL", "  .end"}, {1, 0}},
      {{{4, "  PUSH HL"}}, {"  PUSH HL"}, {4}},
  };
  for (const Case& c : cases) {
    LineSink out;
    Peephole p(out);
    int at = -1;
    for (const auto& [n, text] : c.in) {
      if (n != at) p.source_line(at = n);
      p.line(text);
    }
    p.finish();
    EXPECT_EQ(out.lines, c.lines);
    EXPECT_EQ(out.from, c.from);
  }
}

}  // namespace
}  // namespace kiv
