#include "parallel/piece.h"

#include <gtest/gtest.h>

namespace kiv::parallel {
namespace {

std::string mark(Counter c, int counted) {
  return std::string(1, kMarkStart) + static_cast<char>('A' + static_cast<int>(c)) +
         std::to_string(counted) + kMarkEnd;
}

TEST(Piece, MarksBecomeTheCountsBeforeThePiece) {
  const Bases bases = {10, 20, 30, 40, 50, 32760};
  struct Case {
    std::string text, expected;
  };
  const Case cases[] = {
      {"no mark at all", "no mark at all"},
      {"forloop_" + mark(Counter::Loop, 0) + ":", "forloop_10:"},
      {"  JP NZ,if_not_true_" + mark(Counter::If, 2) + "\nnot_" + mark(Counter::Not, 5) + ":\n",
       "  JP NZ,if_not_true_32\nnot_25:\n"},
      {"while_start_" + mark(Counter::While, 1) + "_0 sys_subskip" + mark(Counter::SubSkip, 3),
       "while_start_41_0 sys_subskip53"},
      // The offset wraps at 16 bits as the compiler's own sums do.
      {"var_x  =  TEXT_MEM + " + mark(Counter::Offset, 10), "var_x  =  TEXT_MEM + -32766"},
      {"var_y  =  TEXT_MEM + " + mark(Counter::Offset, -8), "var_y  =  TEXT_MEM + 32752"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    replace_marks(text, bases);
    EXPECT_EQ(text, c.expected);
  }
}

// counter_text writes the marks replace_marks reads: a piece counting from
// 0 and a run knowing the bases write the same text.
TEST(Piece, CounterTextMarksOnlyInRelativePieces) {
  LineSink sink;
  std::ostringstream console;
  State st(profile_for(Target::TI85), sink, console);
  EXPECT_EQ(counter_text(st, Counter::If, 7), "7");
  st.relative_counters = true;
  std::string text = "if_not_true_" + counter_text(st, Counter::If, 7);
  replace_marks(text, {0, 0, 100, 0, 0, 0});
  EXPECT_EQ(text, "if_not_true_107");
  // After a var_loc in the piece the offset is known again.
  st.relative_area_moves = st.area_moves;
  EXPECT_NE(counter_text(st, Counter::Offset, 4), "4");
  ++st.area_moves;
  EXPECT_EQ(counter_text(st, Counter::Offset, 4), "4");
}

}  // namespace
}  // namespace kiv::parallel
