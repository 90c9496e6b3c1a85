// Array and matrix elements read back what was stored: byte elements one a
// byte, word elements high byte first, matrices with the first index varying
// fastest, and pointers kept in word elements.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "harness.h"

namespace e2e {
namespace {

// The lines differ only between the shells and the TI-83/TI-86 (the
// multiplication call and the word-read call).
class Arrays : public ::testing::TestWithParam<Profile> {};
INSTANTIATE_TEST_SUITE_P(ShellAndTi83, Arrays, ::testing::Values(Profile::TI82_ASH, Profile::TI83),
                         [](const auto& info) { return profile_name(info.param); });

TEST_P(Arrays, ByteArrayElements) {
  auto run = compile_and_run(GetParam(),
                             "barray a 5\nbarray b 3\nbarray g 3\nbyte i\nword w\n"
                             "byte x\nbyte y\nbyte z\nbyte n\nbyte sum\nbyte less\n"
                             "a[0] = 10\na[4] = 50\ni = 2\na[i] = 30\na[(i + 1)] = 40\n"
                             "a[1] = (a[0] + 5)\nb[1] = 4\nw = 1000\ng[1] = w\n"
                             "x = a[i]\ny = a[(i + 1)]\nz = a[4]\nn = a[b[1]]\n"
                             "sum = (a[0] + a[4])\nless = (a[0] < a[4])\n");
  const int expected[] = {10, 15, 30, 40, 50};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(run.byte_element("a", k), expected[k]) << k;
  EXPECT_EQ(run.byte("x"), 30);
  EXPECT_EQ(run.byte("y"), 40);
  EXPECT_EQ(run.byte("z"), 50);
  EXPECT_EQ(run.byte("n"), 50);
  EXPECT_EQ(run.byte("sum"), 60);
  EXPECT_EQ(run.byte("less"), 1);
  EXPECT_EQ(run.byte_element("g", 1), 1000 & 0xFF);  // a word into a byte element
  EXPECT_EQ(run.byte_element("g", 2), 0xA5);         // leaves the next one alone
}

// An index computed in parentheses and a value computed in parentheses in
// one assignment: the two lie on the stack together.
TEST_P(Arrays, StackedIndexAndStackedValue) {
  auto run = compile_and_run(GetParam(),
                             "barray a 4\nwarray w 4\nbyte i\nbyte x\nword v\n"
                             "i = 1\nx = 20\nv = 3000\n"
                             "a[(i + 1)] = (x + 1)\nw[(i + 2)] = (v + 1)\n");
  EXPECT_EQ(run.byte_element("a", 2), 21);
  EXPECT_EQ(run.word_element("w", 3), 3001);
}

TEST_P(Arrays, WordArrayElementsLieHighByteFirst) {
  auto run = compile_and_run(
      GetParam(),
      "warray w 5\nbyte less\nbyte i\nword x\nword y\nword s\nbyte low0\nbyte narrow\n"
      "i = 1\nw[0] = $1234\nw[1] = 1000\nw[2] = 5\nw[(i + 2)] = 0777\n"
      "w[4] = (w[1] + w[3])\nless = (w[1] < w[0])\n"
      "x = w[i]\ny = w[(i + 2)]\ns = (w[0] - w[1])\n"
      "lda w[1]\nsta low0\nnarrow = w[1]\n");
  const uint16_t at = run.address("var_w");
  EXPECT_EQ(run.mem(at + 2), 1000 >> 8);
  EXPECT_EQ(run.mem(at + 3), 1000 & 0xFF);
  const int expected[] = {0x1234, 1000, 5, 777, 1777};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(run.word_element("w", k), expected[k]) << k;
  EXPECT_EQ(run.word("x"), 1000);
  EXPECT_EQ(run.word("y"), 777);
  EXPECT_EQ(run.word("s"), 0x1234 - 1000);
  EXPECT_EQ(run.byte("less"), 1);
  EXPECT_EQ(run.byte("low0"), 0x34);  // byte 1 of w: element 0's low byte
  EXPECT_EQ(run.byte("narrow"), 1000 & 0xFF);
}

// Filled by two loops with r + 10 c (bytes) and 1000 c + r (words); element
// {r, c} is number r + 3 c. Elements 3 and 11 are stored again afterwards.
TEST_P(Arrays, MatricesVaryTheFirstIndexFastest) {
  auto run = compile_and_run(
      GetParam(),
      "bmatrix m 3 4\nwmatrix wm 3 4\nbarray b 2\nbyte r\nbyte c\nbyte k\n"
      "byte x\nbyte y\nbyte z\nbyte sum\nword wx\nword wy\nword diff\n"
      "for c = 0 to 3\nfor r = 0 to 2\n"
      "m{r,c} = (r + (c * 10))\nwm{r,c} = ((c * 1000) + r)\nnext\nnext\n"
      "k = 0\nr = 1\nc = 2\nb[0] = 1\nb[1] = 2\n"
      "x = m{1,2}\ny = m{(k + 1),(k + 2)}\nz = m{b[0],b[1]}\nwx = wm{r,c}\nwy = wm{(k + 2),3}\n"
      "sum = (m{1,2} + m{0,1})\ndiff = (wm{1,2} - wm{0,1})\n"
      "m{(k + 2),(k + 3)} = 99\nwm{(k + 2),(k + 3)} = (wx + 1)\nwm{0,(k + 1)} = 4321\n");
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 3; ++r) {
      const int n = r + 3 * c;
      if (n == 3 || n == 11) continue;
      SCOPED_TRACE("{" + std::to_string(r) + "," + std::to_string(c) + "}");
      EXPECT_EQ(run.byte_element("m", n), r + 10 * c);
      EXPECT_EQ(run.word_element("wm", n), 1000 * c + r);
    }
  EXPECT_EQ(run.byte_element("m", 7), 21);  // m{1,2} is byte 7
  const uint16_t wm = run.address("var_wm");
  EXPECT_EQ(run.mem(wm + 14), 2001 >> 8);  // wm{1,2}: bytes 14 and 15, high byte first
  EXPECT_EQ(run.mem(wm + 15), 2001 & 0xFF);
  EXPECT_EQ(run.byte("x"), 21);
  EXPECT_EQ(run.byte("y"), 21);
  EXPECT_EQ(run.byte("z"), 21);
  EXPECT_EQ(run.word("wx"), 2001);
  EXPECT_EQ(run.word("wy"), 3002);
  EXPECT_EQ(run.byte("sum"), 21 + 10);
  EXPECT_EQ(run.word("diff"), 2001 - 1000);
  EXPECT_EQ(run.byte_element("m", 3), 10);
  EXPECT_EQ(run.byte_element("m", 11), 99);
  EXPECT_EQ(run.word_element("wm", 3), 4321);
  EXPECT_EQ(run.word_element("wm", 11), 2002);  // both indices and the value stacked
}

// Elements hold addresses high byte first; the targets hold words low byte
// first, as every pointer target does.
TEST_P(Arrays, PointersKeptInElements) {
  auto run = compile_and_run(GetParam(),
                             "warray pa 2\nwmatrix pm 2 2\nbyte i\nword w\nword v\nbyte x\n"
                             "byte x2\nword big\n"
                             "i = 0\nbig = 1000\n"
                             "pa[0] = $8A00\npa[1] = $8A10\npm{1,1} = $8A20\npm{0,1} = $8A30\n"
                             "pm{1,0} = $8A40\n"
                             "^pa[0] = 42\n*pa[1] = 4660\n*$8A20 = 0999\n^pm{0,1} = 7\n"
                             "^$8A31 = 0\n^pm{0,1} = big\n*pm{1,0} = (big + 1)\n"
                             "x = ^pa[0]\nw = *pa[1]\nv = *pm{1,1}\nx2 = ^pa[(i + 1)]\n"
                             "*pa[(i + 1)] = (big + 2)\n^pa[(i + 0)] = (i + 9)\n");
  EXPECT_EQ(run.mem(0x8A30), 1000 & 0xFF);  // a word through a byte pointer: its low byte
  EXPECT_EQ(run.mem(0x8A31), 0);
  EXPECT_EQ(run.mem_word(0x8A40), 1001);
  EXPECT_EQ(run.byte("x"), 42);
  EXPECT_EQ(run.word("w"), 4660);
  EXPECT_EQ(run.word("v"), 999);
  EXPECT_EQ(run.byte("x2"), 4660 & 0xFF);
  EXPECT_EQ(run.mem_word(0x8A10), 1002);  // index and value both taken from the stack
  EXPECT_EQ(run.mem(0x8A00), 9);
}

}  // namespace
}  // namespace e2e
