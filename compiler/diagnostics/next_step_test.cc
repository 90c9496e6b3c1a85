// The notes' own tables stay true to the statement table, and the word
// distance behind "did you mean" counts as a reader would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "compile.h"
#include "diagnostics/next_step.h"
#include "statement_table.h"

namespace kiv {
namespace {

TEST(NextStep, WordDistanceCountsSlips) {
  const struct {
    const char* a;
    const char* b;
    int distance;
  } cases[] = {
      {"while", "while", 0}, {"whlie", "while", 1},  // two letters swapped
      {"whil", "while", 1},  {"wile", "while", 1},   {"endwhile", "endwihle", 1},
      {"scroe", "score", 1}, {"cls", "pt_on", 5},    {"", "abc", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(word_distance(c.a, c.b), c.distance) << c.a << " " << c.b;
    EXPECT_EQ(word_distance(c.b, c.a), c.distance) << c.b << " " << c.a;
  }
}

// A row of the nearest ways is for a statement some target lacks; once every
// target offers it, the row has nothing left to say and goes.
TEST(NextStep, EachNearestWayIsForAStatementSomeTargetLacks) {
  for (const WayHere& w : nearest_ways()) {
    const StatementRow* row = find_statement(w.word);
    ASSERT_NE(row, nullptr) << w.word;
    EXPECT_NE(row->targets, kEveryTarget) << w.word << " is offered everywhere now";
  }
}

// A word not yet in the language; once it is a statement its row goes.
TEST(NextStep, EachNotYetWordIsNoStatement) {
  for (const WayHere& w : not_yet_words())
    EXPECT_EQ(find_statement(w.word), nullptr) << w.word << " is a statement now";
}

std::vector<std::string> notes_of(const CompileResult& r) {
  std::vector<std::string> notes;
  for (const Diagnostic& d : r.records) notes.insert(notes.end(), d.notes.begin(), d.notes.end());
  return notes;
}

TEST(NextStep, DidYouMeanOnlyForWordsLongEnoughToBeSlips) {
  // `j` is one letter from `i`, and from many names: no guess.
  EXPECT_EQ(notes_of(compile_source(Target::TI85, "byte i\ni = j\n  RET\n")),
            std::vector<std::string>{});
  EXPECT_EQ(notes_of(compile_source(Target::TI85, "byte count\ncuont = 1\n  RET\n")),
            std::vector<std::string>{"did you mean `count`?"});
  EXPECT_EQ(notes_of(compile_source(Target::TI85, "cl\n  RET\n")), std::vector<std::string>{});
}

// MAX_X and the key names keep their capitals as a first operand, where the
// small-letter name would name nothing; a declared max_x is still read.
TEST(NextStep, HeaderNamesKeepTheirCapitalsAsFirstOperands) {
  auto code = [](const char* source) {
    std::string text;
    for (const std::string& l : compile_source(Target::TI85, source).lines) text += l + "\n";
    return text;
  };
  const std::string kept = code("byte x\nx = (MAX_X - 3)\nx = (K_UP + 1)\n  RET\n");
  EXPECT_NE(kept.find("  LD HL,MAX_X\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("  LD A,K_UP\n"), std::string::npos) << kept;
  EXPECT_EQ(kept.find("max_x"), std::string::npos);
  EXPECT_TRUE(compile_source(Target::TI85, "byte x\nx = (MAX_X - 3)\n  RET\n").records.empty());
  const std::string declared = code("byte max_x\nbyte x\nx = (MAX_X - 3)\n  RET\n");
  EXPECT_NE(declared.find("(var_max_x)"), std::string::npos) << declared;
}

}  // namespace
}  // namespace kiv
