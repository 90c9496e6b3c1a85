// Loads and stores of bytes, words and pointers, and permanent variables
// that keep their values from one run of the program to the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "harness.h"

namespace e2e {
namespace {

// The lines differ only between the shells (word-read call, relocation) and
// the TI-83/TI-86, so one of each group is run.
class Values : public ::testing::TestWithParam<Profile> {};
INSTANTIATE_TEST_SUITE_P(ShellAndTi86, Values, ::testing::Values(Profile::TI85, Profile::TI86),
                         [](const auto& info) { return profile_name(info.param); });

TEST_P(Values, WordsLieLowByteFirst) {
  auto run = compile_and_run(GetParam(),
                             "word w\nbyte lo\nbyte hi\nbyte first\nbyte last\nword back\n"
                             "w = $1234\nlo = w\nhi = w+1\n"
                             "first = (first_byte w)\nlast = (last_byte w)\n"
                             "lda w+1\nsta back\nlda w\nsta back+1\n");
  const uint16_t at = run.address("var_w");
  EXPECT_EQ(run.mem(at), 0x34);
  EXPECT_EQ(run.mem(at + 1), 0x12);
  EXPECT_EQ(run.byte("lo"), 0x34);
  EXPECT_EQ(run.byte("hi"), 0x12);  // w+1 names the byte after w's low byte
  EXPECT_EQ(run.byte("first"), 0x12);
  EXPECT_EQ(run.byte("last"), 0x34);
  EXPECT_EQ(run.word("back"), 0x3412);
}

// The four loads and stores as statements, including register operands.
TEST_P(Values, LoadAndStoreStatements) {
  auto run = compile_and_run(GetParam(),
                             "byte x\nbyte y\nbyte r\nword w\nword v\nword z\n"
                             "x = 77\nw = 40000\n"
                             "lda x\nsta y\nldhl w\nsthl v\n"
                             "lda 9\nsta B\nlda 0\nlda B\nsta r\n"
                             "ldhl x\nsthl z\n");
  EXPECT_EQ(run.byte("y"), 77);
  EXPECT_EQ(run.word("v"), 40000);
  EXPECT_EQ(run.byte("r"), 9);
  EXPECT_EQ(run.word("z"), 77);  // a byte is zero-extended into HL
}

// A free stretch of the variable area, past the variables, for pointer
// targets: "$XXYY" in a source, and its address.
uint16_t scratch(Profile p) { return (layout(p).variable_area + 0x200) & 0xFF00; }
std::string at(Profile p, int offset) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "$%04X", scratch(p) + offset);
  return buf;
}

// Pointer targets hold words low byte first; a byte store writes one byte.
TEST_P(Values, PointersThroughVariablesAndAddresses) {
  const Profile p = GetParam();
  const uint16_t s = scratch(p);
  auto run = compile_and_run(p,
                             "word p\nword q\nword w\nbyte x\nword zx\nword big\nbyte y\n"
                             "p = " + at(p, 0) + "\nq = " + at(p, 0x10) + "\nbig = 54321\n"
                             "^p = 200\n*q = big\n^" + at(p, 0x20) + " = 17\n*" + at(p, 0x22) +
                             " = 4660\nx = ^" + at(p, 0x20) + "\nw = *" + at(p, 0x22) +
                             "\nzx = ^p\n^" + at(p, 0x30) + " = 0\n^" + at(p, 0x31) +
                             " = 0\n^p = big\ny = ^" + at(p, 1) + "\n*" + at(p, 0x30) +
                             " = $00FF\n");
  EXPECT_EQ(run.mem(s), 54321 & 0xFF);  // a word into a byte target: its low byte
  EXPECT_EQ(run.byte("y"), 0xA5);       // and nothing after it
  EXPECT_EQ(run.mem(s + 0x10), 54321 & 0xFF);
  EXPECT_EQ(run.mem(s + 0x11), 54321 >> 8);
  EXPECT_EQ(run.mem(s + 0x20), 17);
  EXPECT_EQ(run.mem_word(s + 0x22), 4660);
  EXPECT_EQ(run.byte("x"), 17);
  EXPECT_EQ(run.word("w"), 4660);
  EXPECT_EQ(run.word("zx"), 200);  // a byte pointer load into a word clears the high byte
  EXPECT_EQ(run.mem(s + 0x30), 0xFF);
  EXPECT_EQ(run.mem(s + 0x31), 0x00);
}

// Addresses computed in parentheses are taken from the stack, also when the
// value stored is itself a parenthesised part.
TEST_P(Values, PointersThroughStackedAddresses) {
  const Profile p = GetParam();
  const uint16_t s = scratch(p);
  auto run = compile_and_run(p,
                             "word p\nbyte x\nbyte y\nword w\nword v\n"
                             "p = " + at(p, 0) + "\nx = 5\nv = 54321\n"
                             "^(p + 1) = 66\n*(p + 4) = 1000\n"
                             "^(p + 2) = (x + 1)\n*(p + 6) = (p + 9)\n^(p + 12) = v\n"
                             "y = ^(p + 1)\nw = *(p + 4)\nv = *(p + 6)\n");
  EXPECT_EQ(run.mem(s + 1), 66);
  EXPECT_EQ(run.mem_word(s + 4), 1000);
  EXPECT_EQ(run.mem(s + 2), 6);
  EXPECT_EQ(run.mem_word(s + 6), s + 9);
  EXPECT_EQ(run.mem(s + 0x0C), 54321 & 0xFF);  // a word through a byte pointer: its low byte
  EXPECT_EQ(run.mem(s + 0x0D), 0xA5);
  EXPECT_EQ(run.byte("y"), 66);
  EXPECT_EQ(run.word("w"), 1000);
  EXPECT_EQ(run.word("v"), s + 9);
}

// Runs the program again from the image it left behind in memory, as the
// calculator does when the program is started a second time.
RunResult run_again(const RunResult& first, const std::string& cell) {
  Assembly saved = first.assembly();
  const uint16_t run_base =
      static_cast<uint16_t>(first.address(cell) - saved.symbol(cell)->value + saved.origin);
  for (size_t i = 0; i < saved.image.size(); ++i)
    saved.image[i] = first.mem(static_cast<uint16_t>(run_base + i));
  return run_assembly(saved);
}

TEST_P(Values, PermanentVariableKeepsItsValueForTheNextRun) {
  const std::string kiv =
      "word before\nperm_word hits 5\nword after\n"
      "before = hits\nhits = (before + 1000)\nafter = hits\n";
  auto first = compile_and_run(GetParam(), kiv);
  EXPECT_EQ(first.word("before"), 5);
  EXPECT_EQ(first.word("after"), 1005);
  EXPECT_EQ(first.word("hits"), first.address("Perm_hits"));  // the pointer to the cell
  EXPECT_EQ(first.mem_word(first.address("Perm_hits")), 1005);

  auto second = run_again(first, "Perm_hits");
  ASSERT_TRUE(second.ok()) << second.error();
  EXPECT_EQ(second.word("before"), 1005);
  EXPECT_EQ(second.word("after"), 2005);
  EXPECT_EQ(second.mem_word(second.address("Perm_hits")), 2005);
}

// perm_byte makes the same word cell; lda and sta reach the cell's low byte.
TEST_P(Values, PermanentByteAndItsByteLoads) {
  auto run = compile_and_run(GetParam(),
                             "perm_byte count 300\nbyte lo\nbyte low\nword all\n"
                             "lda count\nsta lo\nlow = count\n"
                             "lda 7\nsta count\nall = count\n");
  EXPECT_EQ(run.byte("lo"), 300 & 0xFF);
  EXPECT_EQ(run.byte("low"), 300 & 0xFF);
  EXPECT_EQ(run.word("all"), (300 & 0xFF00) | 7);  // the high byte stays
  EXPECT_EQ(run.mem_word(run.address("Perm_count")), (300 & 0xFF00) | 7);
}

// inc and dec exist on the shells only.
TEST(ValuesOnShells, IncAndDecWrapAndReachEveryForm) {
  auto run = compile_and_run(Profile::TI82_ASH,
                             "byte b\nbyte z\nword w\nword v\nword p\nbarray a 3\nperm_word k 9\n"
                             "b = 255\nz = 0\nw = 255\nv = 0\np = $8A00\n^p = 41\n"
                             "a[1] = 19\n"
                             "inc b\ndec z\ninc w\ndec v\ninc ^p\ninc ^(p + 1)\ndec a[1]\ninc k\n");
  EXPECT_EQ(run.byte("b"), 0);
  EXPECT_EQ(run.byte("z"), 255);
  EXPECT_EQ(run.word("w"), 256);
  EXPECT_EQ(run.word("v"), 65535);
  EXPECT_EQ(run.mem(0x8A00), 42);
  EXPECT_EQ(run.mem(0x8A01), 0xA6);  // the area's fill, one up
  EXPECT_EQ(run.byte_element("a", 1), 18);
  EXPECT_EQ(run.mem_word(run.address("Perm_k")), 10);
}

}  // namespace
}  // namespace e2e
