// "+" and "-": byte code wraps at 256, word code at 65536, and stacked
// operands are popped in the order the preprocessor pushed them.
#include "harness.h"
#include "profile_test_util.h"

namespace e2e {
namespace {

// Each case takes its profile from GetParam(), so the expected values must be the same for every
// profile it runs on.
class AddSubtract : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(AddSubtract);

// 200 + 100 = 300 is stored as 300 - 256 = 44, and 5 - 20 = -15 as 256 - 15 = 241.
TEST_P(AddSubtract, ByteCodeWraps) {
  auto run = compile_and_run(GetParam(),
                             "byte a\nbyte b\nbyte sum\nbyte diff\nbyte wrap\nbyte under\n"
                             "a = 20\nb = 5\nsum = (a + b)\ndiff = (a - b)\n"
                             "wrap = (200 + 100)\nunder = (b - a)\n");
  EXPECT_EQ(run.byte("sum"), 25);
  EXPECT_EQ(run.byte("diff"), 15);
  EXPECT_EQ(run.byte("wrap"), 44);
  EXPECT_EQ(run.byte("under"), 241);
}

// One word operand is enough: the byte x plus 1000 gives 1200, which byte code could not hold. The
// sum 66000 wraps to 464, and 200 - 60000 wraps to 5736.
TEST_P(AddSubtract, WordCodeWhenEitherOperandIsAWord) {
  auto run = compile_and_run(GetParam(),
                             "word w\nbyte x\nword sum\nword diff\nword mixed\nword wrap\n"
                             "word under\nw = 60000\nx = 200\n"
                             "sum = (w + 1000)\ndiff = (w - 1000)\nmixed = (x + 1000)\n"
                             "wrap = (w + 6000)\nunder = (x - w)\n");
  EXPECT_EQ(run.word("sum"), 61000);
  EXPECT_EQ(run.word("diff"), 59000);
  EXPECT_EQ(run.word("mixed"), 1200);
  EXPECT_EQ(run.word("wrap"), (60000 + 6000) & 0xFFFF);
  EXPECT_EQ(run.word("under"), (200 - 60000) & 0xFFFF);
}

// Subtraction shows the order: 15 - 5 is 10, while swapped operands would give 246. In the word
// case 3700 - 1280 is 2420.
TEST_P(AddSubtract, NestedPartsPopInSourceOrder) {
  auto run = compile_and_run(GetParam(),
                             "byte a\nbyte b\nbyte c\nbyte d\nbyte r\nword w\nword v\nword s\n"
                             "a = 20\nb = 5\nc = 9\nd = 4\nw = 5000\nv = 1300\n"
                             "r = ((a - b) - (c - d))\ns = ((w - v) - (v - a))\n");
  EXPECT_EQ(run.byte("r"), 10);
  EXPECT_EQ(run.word("s"), (5000 - 1300) - (1300 - 20));
}

// The middle operand is ignored: 1 + 3 gives 4, where a full sum would be 54.
TEST_P(AddSubtract, OnlyTheFirstAndLastWordsAreOperands) {
  auto run = compile_and_run(GetParam(), "byte a\nbyte b\nbyte c\nbyte r\n"
                                         "a = 1\nb = 50\nc = 3\nr = (a + b + c)\n");
  EXPECT_EQ(run.byte("r"), 4);
}

}  // namespace
}  // namespace e2e
