/*
 * Checks the word-scanning functions against expected texts and numbers, mostly through tables run
 * in a loop. A failing table row prints its input text. The two searches have no written answers:
 * the standard library's result for the same arguments is the expected one.
 */
#include "text.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(Text, LowerCaseChangesOnlyAsciiCapitals) {
  EXPECT_EQ(lower_case("KEY_A"), "key_a");
  EXPECT_EQ(lower_case("A1;\xC4z"), "a1;\xC4z");
}

// The all-blank rows are where the two trims differ. The tab row shows that other white space is
// not trimmed.
TEST(Text, TheStatementTrimKeepsOneBlankTheOtherNone) {
  const struct {
    const char* text;
    const char* statement;  // trimmed_view
    const char* other;      // after_blanks_view
  } cases[] = {{"   x", "x", "x"}, {"   ", " ", ""}, {" ", " ", ""}, {"\tx", "\tx", "\tx"}, {"", "", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(trimmed_view(c.text), c.statement) << '"' << c.text << '"';
    EXPECT_EQ(after_blanks_view(c.text), c.other) << '"' << c.text << '"';
  }
}

struct WordCase {
  const char* text;
  const char* first;
  const char* rest;
  const char* second;
  const char* last;
};

// "goto mod" gives "mo" as second word because no blank follows it and the last character is cut;
// "x MOD y" keeps the whole word. In "goto  lbl" the second word is the empty text between the two
// blanks.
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
    // second_word_lower does not skip leading blanks as first_word does, so a row that starts with
    // one is left out here.
    if (c.text[0] != ' ') {
      EXPECT_EQ(second_word_lower(c.text), c.second);
    }
    EXPECT_EQ(last_word(c.text), c.last);
  }
  EXPECT_EQ(first_word_lower("  CLS x"), "cls");
  EXPECT_EQ(drop_first_char("^p"), "p");
  EXPECT_EQ(drop_first_char("^"), "");
}

// The one-pass searches answer as the library's do.
TEST(Text, SearchesAgreeWithTheLibrary) {
  const std::string_view texts[] = {"", "a", "a[1]", "m{1,2}", "x = (y + \"(\")", "[[", "abc"};
  for (std::string_view t : texts) {
    for (const char* set : {"[{", "\"(", " ", "xyz", ""}) {
      // Starts at and beyond the end must give npos, not read outside the text.
      for (std::size_t from : {std::size_t(0), std::size_t(1), t.size(), t.size() + 3}) {
        EXPECT_EQ(find_any(t, set, from), t.find_first_of(set, from)) << t << " / " << set << " / " << from;
      }
    }
    for (std::size_t from : {std::size_t(0), std::size_t(2), t.size() + 1})
      EXPECT_EQ(find_char(t, '[', from), t.find('[', from)) << t << " / " << from;
    EXPECT_TRUE(same_text(t, std::string(t)));
    EXPECT_FALSE(same_text(t, std::string(t) + "x"));
  }
  EXPECT_TRUE(equals_lower_cased("MoD", "mod"));
  EXPECT_FALSE(equals_lower_cased("mo", "mod"));
  // The literals are split because "d" is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_FALSE(equals_lower_cased("m\xC4" "d", "m\xE4" "d"));  // only ASCII capitals are made small
}

// split_at also changes its argument, so each case checks the returned inside and what is left in
// `t`.
TEST(Text, SplitAtBraceAndBracket) {
  std::string t = "m{1,2}";
  EXPECT_EQ(split_at(t, '{'), "1,2");
  EXPECT_EQ(t, "m");
  // The dropped last character is whatever stands there: here it is "x", so the closing brace
  // stays in the result.
  t = "a{1,2}x";
  EXPECT_EQ(split_at(t, '{'), "1,2}");
  EXPECT_EQ(t, "a");
  t = "[3]";
  EXPECT_EQ(split_at(t, '['), "3");
  EXPECT_EQ(t, "[3]");
  // The split is at the first bracket and one character goes from the end, so the inner pair
  // survives.
  t = "a[b[2]]";
  EXPECT_EQ(split_at(t, '['), "b[2]");
  EXPECT_EQ(t, "a");
}

TEST(Text, Numbers) {
  // Values wrap at 16 bits: 70000 - 65536 is 4464, and 32768 reads as -32768. "12 34" gives 12
  // because the first word is taken before the check.
  const std::pair<const char*, int> cases[] = {
      {"10", 10}, {"2.9", 2}, {"-3", -3}, {"$10", 0}, {"ten", 0}, {"70000", 4464},
      {"-2.9", -2}, {"1e3", 1000}, {"1e12", 4096}, {"12 34", 12}, {"", 0}, {"0x10", 0},
      {"32768", -32768}, {"inf", 0},
  };
  for (auto [text, value] : cases) EXPECT_EQ(text_to_number(text), value) << text;
  for (const char* word : {"0", "+7", "-2.9", ".5", "1e3", "2.5E-1"})
    EXPECT_TRUE(is_decimal_number(word)) << word;
  // "1 2" fails here, since is_decimal_number takes its whole argument as the word and stops at
  // the blank.
  for (const char* word : {"", "5-", "1e", ".", "-", "$10", "0x10", "inf", "1 2"})
    EXPECT_FALSE(is_decimal_number(word)) << word;
}

}  // namespace
}  // namespace kiv
