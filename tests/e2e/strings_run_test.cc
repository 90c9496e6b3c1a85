// String constants, the string copy of the assignment, length, concatstr and
// sub: the bytes they leave, and that they stop where the strings end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "harness.h"

namespace e2e {
namespace {

// The lines differ only between the shells (constants are relocated) and
// the TI-83/TI-86.
class Strings : public ::testing::TestWithParam<Profile> {};
INSTANTIATE_TEST_SUITE_P(ShellAndTi86, Strings,
                         ::testing::Values(Profile::TI82_OSHELL, Profile::TI86),
                         [](const auto& info) { return profile_name(info.param); });

constexpr uint8_t kFill = 0xA5;  // the variable area before the program runs

// Constants of 21, 22 and 43 characters fill one, two and three data lines.
constexpr const char* kText21 = "abcdefghijklmnopqrstu";
constexpr const char* kText22 = "abcdefghijklmnopqrstuv";
constexpr const char* kText43 = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQ";

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

TEST_P(Strings, LengthCountsTheCharactersBeforeTheZero) {
  std::string kiv =
      "string s 10\nword n\nword empty\nword lit\nword long\nword stacked\n"
      "SADDR = var_s\n"
      "s = \"abc\"\nn = (length s)\nempty = (length \"\")\nlit = (length \"hello\")\n"
      "stacked = (length (0 + SADDR))\n";
  kiv += "long = (length " + quoted(kText43) + ")\n";
  auto run = compile_and_run(GetParam(), kiv);
  EXPECT_EQ(run.word("n"), 3);
  EXPECT_EQ(run.word("empty"), 0);
  EXPECT_EQ(run.word("lit"), 5);
  EXPECT_EQ(run.word("long"), 43);
  EXPECT_EQ(run.word("stacked"), 3);  // an address computed in parentheses
}

// Constants split over several data lines read back whole.
TEST_P(Strings, AssignmentCopiesTheStringAndItsZero) {
  std::string kiv =
      "string s 8\nstring t 8\nstring a 22\nstring b 23\nstring c 45\nstring d 8\nstring m 8\n"
      "constr title \"Hello\"\n"
      "s = \"abc\"\nt = s\nd = title\nm = \"a;b,c\"\n";
  kiv += "a = " + quoted(kText21) + "\nb = " + quoted(kText22) + "\nc = " + quoted(kText43) + "\n";
  auto run = compile_and_run(GetParam(), kiv);
  EXPECT_EQ(run.string("s"), "abc");
  EXPECT_EQ(run.byte_element("s", 3), 0);
  EXPECT_EQ(run.byte_element("s", 4), kFill);
  EXPECT_EQ(run.string("t"), "abc");
  EXPECT_EQ(run.string("d"), "Hello");
  EXPECT_EQ(run.string("m"), "a;b,c");
  EXPECT_EQ(run.string("a"), kText21);
  EXPECT_EQ(run.string("b"), kText22);
  EXPECT_EQ(run.string("c"), kText43);
  EXPECT_EQ(run.byte_element("c", 44), kFill);
}

// An empty source gives its zero alone: nothing after it is copied.
TEST_P(Strings, CopyingAnEmptyStringStopsAtItsZero) {
  auto run = compile_and_run(GetParam(),
                             "string e 4\nstring u 4\nstring v 4\n"
                             "e = \"\"\nu = \"xy\"\nv = \"pq\"\nu = e\n"
                             "concatstr v e\n");
  EXPECT_EQ(run.byte_element("e", 0), 0);
  EXPECT_EQ(run.byte_element("e", 1), kFill);
  EXPECT_EQ(run.byte_element("u", 0), 0);
  EXPECT_EQ(run.byte_element("u", 1), 'y');
  EXPECT_EQ(run.string("v"), "pq");
  EXPECT_EQ(run.byte_element("v", 3), kFill);
}

TEST_P(Strings, ConcatstrAppendsTheSource) {
  auto run = compile_and_run(GetParam(),
                             "string s 10\nstring t 4\nstring e 4\n"
                             "s = \"ab\"\nt = \"12\"\ne = \"\"\n"
                             "concatstr s \"cd\"\nconcatstr s t\nconcatstr e \"xy\"\n");
  EXPECT_EQ(run.string("s"), "abcd12");
  EXPECT_EQ(run.byte_element("s", 7), kFill);
  EXPECT_EQ(run.string("e"), "xy");
}

// sub copies count bytes from position start and ends the destination; a
// count of 0 leaves it empty and copies nothing.
TEST_P(Strings, SubCopiesAPieceOfTheSource) {
  auto run = compile_and_run(GetParam(),
                             "string src 12\nstring d0 8\nstring d1 8\nstring d2 8\n"
                             "string d4 8\nstring z0 4\nstring z1 4\nstring z2 4\n"
                             "byte k\nbyte nothing\nword wnothing\nword five\n"
                             "src = \"hello world\"\nk = 1\nnothing = 0\nwnothing = 0\nfive = 5\n"
                             "z0 = \"abc\"\nz1 = \"abc\"\nz2 = \"abc\"\n"
                             "sub d0 src 0 five\nsub d1 src 6 5\nsub d2 src k 1\n"
                             "sub d4 src (k + 5) 3\n"
                             "sub z0 src 2 0\nsub z1 src 2 nothing\nsub z2 src 2 wnothing\n");
  EXPECT_EQ(run.string("d0"), "hello");
  EXPECT_EQ(run.string("d1"), "world");
  EXPECT_EQ(run.string("d2"), "e");
  EXPECT_EQ(run.string("d4"), "wor");
  for (const char* z : {"z0", "z1", "z2"}) {
    EXPECT_EQ(run.byte_element(z, 0), 0) << z;
    EXPECT_EQ(run.byte_element(z, 1), 'b') << z;
  }
  EXPECT_EQ(run.string("src"), "hello world");
}

// The count is pushed before the statement; the start's address, pushed
// while the count is loaded, must not be taken for it.
TEST_P(Strings, SubTakesAStackedCount) {
  auto run = compile_and_run(GetParam(),
                             "string src 12\nstring d 8\nstring e 8\nbyte k\n"
                             "src = \"hello world\"\nk = 1\n"
                             "sub d src 1 (k + 2)\nsub e src (k + 1) (k + 3)\n");
  EXPECT_EQ(run.string("d"), "ell");
  EXPECT_EQ(run.string("e"), "llo ");
  EXPECT_EQ(run.string("src"), "hello world");
}

// Characters of string variables and named constants are byte elements.
TEST_P(Strings, CharactersAreElements) {
  auto run = compile_and_run(GetParam(),
                             "string s 6\nbyte first\nbyte second\nbyte third\n"
                             "constr title \"Hi!\"\n"
                             "s = \"abc\"\ns[1] = 'Z'\nfirst = s[0]\n"
                             "second = title[1]\nthird = title[2]\n");
  EXPECT_EQ(run.string("s"), "aZc");
  EXPECT_EQ(run.byte("first"), 'a');
  EXPECT_EQ(run.byte("second"), 'i');
  EXPECT_EQ(run.byte("third"), '!');
}

}  // namespace
}  // namespace e2e
