/*
 * Pins the edge results of the word, bracket and number scanners, since statements are parsed by
 * exactly these rules. Word splitting runs from one table that puts each text through several
 * functions, so their differing treatment of blanks shows side by side. The bracket cases check
 * both the returned inside and what is left in the argument.
 */
#include "text.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(Text, LowerCaseChangesOnlyAsciiCapitals) {
  EXPECT_EQ(lower_case("KEY_A"), "key_a");
  EXPECT_EQ(lower_case("A1;\xC4z"), "a1;\xC4z");
}

TEST(Text, TrimLeadingKeepsOneBlankAndStopsAtTab) {
  EXPECT_EQ(trim_leading("   x"), "x");
  EXPECT_EQ(trim_leading("   "), " ");
  EXPECT_EQ(trim_leading(" "), " ");
  EXPECT_EQ(trim_leading("\tx"), "\tx");
  EXPECT_EQ(trim_leading(""), "");
}

struct WordCase {
  const char* text;
  const char* first;
  const char* rest;
  const char* second;
  const char* last;
};

TEST(Text, WordForms) {
  const WordCase cases[] = {
      {"cls", "cls", "", "", "cls"},
      {"  goto lbl", "goto", "lbl", "", "lbl"},
      {"endif ", "endif", "", "", ""},
      {"goto  lbl", "goto", " lbl", "", "lbl"},
      {"x MOD y", "x", "MOD y", "mod", "y"},
      {"x  = y", "x", " = y", "", "y"},
      {"goto mod", "goto", "mod", "mo", "mod"},
      {"a ==", "a", "==", "=", "=="},
      {"x + y", "x", "+ y", "+", "y"},
  };
  for (const WordCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(first_word(c.text), c.first);
    EXPECT_EQ(rest_after_first_word(c.text), c.rest);
    // second_word_lower does not trim, so after a leading blank its result need not be the second
    // word, and the column is not compared.
    if (c.text[0] != ' ') {
      EXPECT_EQ(second_word_lower(c.text), c.second);
    }
    EXPECT_EQ(last_word(c.text), c.last);
  }
  EXPECT_EQ(first_word_lower("  CLS x"), "cls");
  EXPECT_EQ(drop_first_char("^p"), "p");
  EXPECT_EQ(drop_first_char("^"), "");
}

TEST(Text, SplitAtBraceAndBracket) {
  std::string t = "m{1,2}";
  EXPECT_EQ(split_at(t, '{'), "1,2");
  EXPECT_EQ(t, "m");
  t = "a{1,2}x";
  // The last character is dropped whatever it is: here the x goes and the brace stays.
  EXPECT_EQ(split_at(t, '{'), "1,2}");
  EXPECT_EQ(t, "a");
  t = "[3]";
  EXPECT_EQ(split_at(t, '['), "3");
  // With the bracket at position 0 the text is not shortened.
  EXPECT_EQ(t, "[3]");
  t = "a[b[2]]";
  EXPECT_EQ(split_at(t, '['), "b[2]");
  EXPECT_EQ(t, "a");
}

TEST(Text, Numbers) {
  // Values wrap to 16 signed bits: 70000 - 65536 = 4464, and 32768 becomes -32768. "12 34" reads
  // its first word, and words that are not decimal give 0.
  const std::pair<const char*, int> cases[] = {
      {"10", 10}, {"2.9", 2}, {"-3", -3}, {"$10", 0}, {"ten", 0}, {"70000", 4464},
      {"-2.9", -2}, {"1e3", 1000}, {"1e12", 4096}, {"12 34", 12}, {"", 0}, {"0x10", 0},
      {"32768", -32768}, {"inf", 0},
  };
  for (auto [text, value] : cases) EXPECT_EQ(text_to_number(text), value) << text;
  for (const char* word : {"0", "+7", "-2.9", ".5", "1e3", "2.5E-1"})
    EXPECT_TRUE(is_decimal_number(word)) << word;
  for (const char* word : {"", "5-", "1e", ".", "-", "$10", "0x10", "inf", "1 2"})
    EXPECT_FALSE(is_decimal_number(word)) << word;
  EXPECT_EQ(number_to_text(-5), "-5");
  EXPECT_EQ(number_to_text(0), "0");
}

}  // namespace
}  // namespace kiv
