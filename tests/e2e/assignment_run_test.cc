// Assignment between bytes, words, constants and pointers.
#include <string>

#include "harness.h"
#include "profile_test_util.h"

namespace e2e {
namespace {

class Assignment : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(Assignment);

TEST_P(Assignment, CopiesBytesAndWords) {
  auto run = compile_and_run(GetParam(),
                             "byte x\nbyte y\nbyte c\nword w\nword v\nword small\n"
                             "x = 200\ny = x\nc = 'A'\nw = 1000\nv = w\nsmall = 5\n");
  EXPECT_EQ(run.byte("x"), 200);
  EXPECT_EQ(run.byte("y"), 200);
  EXPECT_EQ(run.byte("c"), 'A');
  EXPECT_EQ(run.word("w"), 1000);
  EXPECT_EQ(run.word("v"), 1000);
  EXPECT_EQ(run.word("small"), 5);  // the high byte is cleared, not the area's fill
}

// A constant of up to three characters is a byte, unless it is a decimal
// number above 255; four characters make a word.
TEST_P(Assignment, ShortConstantsLoadAsBytesUnlessAboveAByte) {
  auto run = compile_and_run(GetParam(),
                             "word w\nword v\nword u\nbyte b\nw = 300\nv = 0300\nu = 255\n"
                             "b = 256\n");
  EXPECT_EQ(run.word("w"), 300);
  EXPECT_EQ(run.word("v"), 300);
  EXPECT_EQ(run.word("u"), 255);
  EXPECT_EQ(run.byte("b"), 0);
}

TEST_P(Assignment, WordIntoByteStoresTheLowByteOnly) {
  auto run = compile_and_run(GetParam(), "word w\nbyte x\nbyte guard\nw = 1000\nx = w\n");
  EXPECT_EQ(run.byte("x"), 1000 & 0xFF);
  EXPECT_EQ(run.byte("guard"), 0xA5);
}

TEST_P(Assignment, InsideParenthesesPassesTheValueOn) {
  auto run = compile_and_run(GetParam(), "byte x\nbyte y\nword w\nword v\n"
                                         "y = (x = 7)\nv = (w = 1234)\n");
  EXPECT_EQ(run.byte("x"), 7);
  EXPECT_EQ(run.byte("y"), 7);
  EXPECT_EQ(run.word("w"), 1234);
  EXPECT_EQ(run.word("v"), 1234);
}

TEST_P(Assignment, StoresThroughPointers) {
  auto run = compile_and_run(GetParam(),
                             "word p\nword q\nbyte x\nword w\nword r\n"
                             "p = $8900\n^p = 7\nq = $8902\n*q = 1000\n"
                             "x = ^p\nw = *q\nr = *$8902\n");
  EXPECT_EQ(run.mem(0x8900), 7);
  EXPECT_EQ(run.mem_word(0x8902), 1000);
  EXPECT_EQ(run.byte("x"), 7);
  EXPECT_EQ(run.word("w"), 1000);
  EXPECT_EQ(run.word("r"), 1000);
}

TEST_P(Assignment, ACountedFillThroughAPointerWritesOnlyItsRange) {
  // Four rounds fill the buffer and leave z; five reach z, the byte after
  // it, which must then read 255.
  for (int rounds : {4, 5}) {
    auto run = compile_and_run(GetParam(),
                               "barray buf 4\nbyte z\nword p\nbyte n\nbyte y\nADDR_buf = var_buf\n"
                               "z = 9\np = ADDR_buf\nfor n = 1 to " + std::to_string(rounds) +
                                   "\n  ^p = 255\n  p = (p + 1)\nnext\ny = z\n");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(run.byte_element("buf", i), 255) << rounds;
    EXPECT_EQ(run.byte("z"), rounds == 4 ? 9 : 255);
    EXPECT_EQ(run.byte("y"), rounds == 4 ? 9 : 255);
    EXPECT_EQ(run.byte("n"), rounds + 1);
    EXPECT_EQ(run.word("p"), run.address("var_buf") + rounds);
  }
}

}  // namespace
}  // namespace e2e
