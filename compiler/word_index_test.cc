/*
 * Checks lookup on a small table with a repeated and an empty word, then on the real statement
 * table, where comparing row addresses means a repeated word would fail.
 */
#include "word_index.h"

#include <gtest/gtest.h>

#include "statement_table.h"

namespace kiv {
namespace {

struct Row {
  std::string_view word;
  int value;
};

// The second "if" (3) meets the first in its slot and is not stored, so find gives 1.
constexpr Row kRows[] = {{"if", 1}, {"fi", 2}, {"if", 3}, {"", 4}, {"endif", 5}, {"endwhile", 6}};
constexpr WordIndex kIndex(kRows);

TEST(WordIndex, FindsTheFirstRowOfEachWordAndNoOther) {
  EXPECT_EQ(kIndex.find("if")->value, 1);
  EXPECT_EQ(kIndex.find("fi")->value, 2);
  EXPECT_EQ(kIndex.find("")->value, 4);
  EXPECT_EQ(kIndex.find("endwhile")->value, 6);
  for (std::string_view w : {"i", "IF", "endi", "endif ", "x"}) EXPECT_EQ(kIndex.find(w), nullptr) << w;
  // Every statement row is found as itself.
  for (const StatementRow& a : statement_rows()) EXPECT_EQ(find_statement(a.word), &a) << a.word;
}

}  // namespace
}  // namespace kiv
