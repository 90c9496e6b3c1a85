// A compile in pieces must give what one thread gives, byte for byte: the
// lines, the console and the warnings. Small pieces put the cuts everywhere,
// so every state a line hands the next is handed across a cut somewhere.
#include "parallel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_util.h"

namespace kiv {
namespace {

using testing::kAllTargets;

// Small pieces from the first line on.
constexpr ParallelPlan plan(unsigned threads, std::size_t piece_lines) {
  return {.threads = threads, .piece_lines = piece_lines, .pieces_per_thread = 2,
          .lines_alone = 0};
}

// Pieces of 1 to 7 lines, waves of 4 to 16 pieces.
constexpr ParallelPlan kPlans[] = {plan(2, 1), plan(3, 2), plan(4, 3), plan(8, 2), plan(5, 7)};

struct Compared {
  std::size_t kept_relative = 0;  // over all plans and targets
};

Compared expect_same_in_pieces(const std::string& source, CaseMode mode = CaseMode::Normal,
                               const std::string& what = "") {
  Compared seen;
  for (Target target : kAllTargets) {
    const CompileResult one = compile_source(target, source, mode);
    for (const ParallelPlan& plan : kPlans) {
      ParallelStats stats;
      const CompileResult pieces = compile_source_in_pieces(target, source, plan, mode, &stats);
      seen.kept_relative += stats.kept_relative;
      const std::string where = what + " on " + std::string(profile_for(target).program) +
                                " in pieces of " + std::to_string(plan.piece_lines) + " on " +
                                std::to_string(plan.threads) + " threads";
      EXPECT_EQ(pieces.lines, one.lines) << where;
      EXPECT_EQ(pieces.console, one.console) << where;
      EXPECT_EQ(pieces.diagnostics, one.diagnostics) << where;
      if (pieces.lines != one.lines) return seen;  // one listing of a difference is enough
    }
  }
  return seen;
}

std::string repeated(const std::string& block, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += block;
  return s;
}

// Each row hands one kind of state across cuts.
struct Case {
  const char* name;
  std::string source;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> kCases = {
      {"label counters of every kind",
       "byte a\nbyte b\nword w\nstring s 8\n" +
           repeated("if (a > b)\n  a = (a + 1)\nendif\nwhile (a < 3)\n  inc a\nendwhile\n"
                    "for b = 1 to 3\n  w = (w * 2)\nnext\nb = (not a)\nsub s s 1 b\n"
                    "a = (waitkey)\n",
                    6)},
      {"blocks open across cuts",
       "byte a\nbyte b\n" + repeated("for a = 1 to 9\n  b = (b + a)\n  if (b == 2)\n    b = 0\n"
                                     "  endif\n  b = (b - 1)\nnext\n",
                                     5) +
           "while (a < 9)\n  inc a\n"},
      {"variables declared, then used pieces later",
       "byte a\nword w\n" + repeated("a = (a + 1)\nw = (w + a)\n", 3) +
           "byte later\nwarray t 4\n" + repeated("later = (a + later)\nt[later] = w\n", 8)},
      {"the area moved and offsets after it",
       "byte a\nbyte b\n" + repeated("a = (a + b)\n", 5) + "var_loc OTHER\nbyte c\nword d\n" +
           repeated("c = (c + a)\nbyte e\n", 3) + "var_loc OTHER\n" +
           repeated("c = (c + a)\nword f\n", 3)},
      {"runtime routines first asked for in several pieces",
       "word a\nword b\nbyte c\n" +
           repeated("a = (a * b)\na = (a / b)\nc = (c mod 3)\nget_rand\nc = rand\n", 4)},
      {"an undeclared name in several pieces",
       "byte a\n" + repeated("a = (nothere + 1)\na = (a + 1)\n", 6)},
      {"string constants, constr names and STR labels",
       "string s 9\nconstr hi \"hi\"\n" +
           repeated("disp text 1 1 \"a\"\ns = \"bc\"\nconstr c\"x\" \"quoted\"\nconcatstr s hi\n", 4) +
           "disp text 1 1 STR2\n"},
      {"PUSH HL and POP HL on both sides of cuts",
       repeated("  PUSH HL\n  POP HL\n\n  PUSH HL\n\n  POP HL\n  LD A,1\n", 5)},
      {"errors and lines that are not statements",
       "byte a\n" + repeated("a = \nlabel1:\n  LD A,(HL)\n; a comment\nendif\nnext\n\n", 4)},
      {"bytes that look like the marks of counters",
       "byte a\n" + repeated("if (a > 1)\n  a = 2\nendif\n; \x01" "A5\x02 in a comment\n", 4)},
  };
  return kCases;
}

TEST(Parallel, PiecesGiveTheOutputOfOneThread) {
  for (const Case& c : cases()) expect_same_in_pieces(c.source, CaseMode::Normal, c.name);
}

TEST(Parallel, PiecesGiveTheOutputOfOneThreadInTheInvertedCaseMode) {
  const std::string source =
      "byte a\nbyte B\n" + repeated("a = (a + 1)\nIF (a > 2)\n  a = 0\nENDIF\nB = (a * 3)\n", 6);
  expect_same_in_pieces(source, CaseMode::Inverted, "inverted");
}

// Without kept relative pieces the tests above would prove nothing about
// them: most pieces of plain lines, cut where no block is open, must be kept
// from their first run.
TEST(Parallel, MostPiecesAreKeptFromTheirFirstRun) {
  const std::string source = "byte a\nword w\n" + repeated("a = (a + 1)\nw = (w + a)\nif (a > 1)\n"
                                                           "  a = 0\nendif\n", 400);
  ParallelStats stats;
  compile_source_in_pieces(Target::TI85, source, plan(4, 40), CaseMode::Normal, &stats);
  EXPECT_GT(stats.kept_relative, stats.pieces / 2);
  EXPECT_LT(stats.runs, stats.pieces * 3 / 2);
}

// Each piece needs what the one before it declares: no relative piece holds,
// and the wave ends piece after piece instead of a round per piece.
TEST(Parallel, PiecesThatEachNeedTheLastCostAFewRunsEach) {
  std::string source = "byte v0\n";
  for (int i = 1; i < 400; ++i)
    source += "byte v" + std::to_string(i) + "\nv" + std::to_string(i) + " = (v" +
              std::to_string(i - 1) + " + 1)\n";
  ParallelStats stats;
  const CompileResult r = compile_source_in_pieces(Target::TI85, source, plan(8, 2), CaseMode::Normal, &stats);
  EXPECT_EQ(r.lines, compile_source(Target::TI85, source).lines);
  EXPECT_LE(stats.runs, 3 * stats.pieces);
}

TEST(Parallel, FewLinesCompileOnOneThread) {
  ParallelStats stats;
  const std::string source = repeated("  LD A,1\n", 1000);
  ParallelPlan few = plan(4, 8);
  few.lines_alone = 1001;
  const CompileResult r = compile_source_in_pieces(Target::TI85, source, few, CaseMode::Normal, &stats);
  EXPECT_EQ(stats.pieces, 0u);
  EXPECT_EQ(r.lines, compile_source(Target::TI85, source).lines);
}

// A write that fails stops the waves: lines after it are not compiled, and
// the run ends without waiting for them (the driver then reports the failure).
TEST(Parallel, AFailedWriteStopsTheWaves) {
  LineSink out;
  std::ostringstream console, diagnostics;
  Compilation c(profile_for(Target::TI85), out, console, &diagnostics);
  c.header("prog");
  std::size_t offered = 0;
  {
    ParallelLines lines(c, plan(4, 16), [&out] { return out.lines.size() < 200; });
    const std::string line = "cls";
    for (; offered < 100000 && lines.ok(); ++offered) lines.add(line);
    lines.end();
    EXPECT_FALSE(lines.ok());
  }
  EXPECT_LT(offered, 100000u);
  EXPECT_LT(out.lines.size(), 2 * offered);
}

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The examples, the golden corpus and the warnings' source.
TEST(Parallel, CorpusInPiecesGivesTheOutputOfOneThread) {
  namespace fs = std::filesystem;
  const fs::path root = KIV_SOURCE_DIR;
  std::vector<fs::path> sources{root / "bench" / "warnings.kiv"};
  for (const fs::path& dir : {root / "examples", root / "tests" / "golden" / "sources"})
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".kiv") sources.push_back(entry.path());
  ASSERT_GT(sources.size(), 5u);
  for (const fs::path& p : sources) {
    const std::string text = read_file(p);
    expect_same_in_pieces(text, CaseMode::Normal, p.filename().string());
    if (p.filename() == "inverted.kiv" || p.filename() == "warnings.kiv")
      expect_same_in_pieces(text, CaseMode::Inverted, p.filename().string() + " inverted");
  }
}

}  // namespace
}  // namespace kiv
