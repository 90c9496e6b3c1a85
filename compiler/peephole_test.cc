/*
 * Feeds whole lists of lines through Peephole into a LineSink and compares what comes out. run
 * must call finish before it reads the lines, or a held last line would be missing.
 */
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

}  // namespace
}  // namespace kiv
