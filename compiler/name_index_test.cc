/*
 * Checks that the name index finds the right position through growth, repeated names and near
 * misses, and that the row index built on it prefers the first row of a word. The two differ on
 * repeats: a name added again moves to its later position, while a table word keeps its earliest
 * row.
 */
#include "name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statement_table.h"

namespace kiv {
namespace {

// The list the index points into, as the variable table keeps it.
struct List {
  std::vector<std::string> names;
  NameIndex index;
  std::string_view name_of(std::size_t p) const { return names[p]; }
  // The name is stored first, so that its position is the last one in the list and the index can
  // read it there.
  void add(std::string name) {
    names.push_back(std::move(name));
    index.assign(names.back(), names.size() - 1, [&](std::size_t p) { return name_of(p); });
  }
  std::size_t find(std::string_view name) const {
    return index.find(name, [&](std::size_t p) { return name_of(p); });
  }
};

TEST(NameIndex, FindsTheLastPositionOfEachNameAcrossGrowth) {
  List l;
  EXPECT_EQ(l.find("x"), NameIndex::kNone);
  // The slots start at 16 and double whenever more than half would be in use, first at the ninth
  // name, and end at 131072.
  for (int i = 0; i < 50000; ++i) l.add("v" + std::to_string(i));
  l.add("v7");  // declared again: the later one counts
  // Steps of 997 never land on 7, the one name whose position has changed.
  for (int i = 0; i < 50000; i += 997) EXPECT_EQ(l.find("v" + std::to_string(i)), std::size_t(i));
  EXPECT_EQ(l.find("v7"), 50000u);
  EXPECT_EQ(l.find("v50000"), NameIndex::kNone);
  EXPECT_EQ(l.find("v"), NameIndex::kNone);
}

TEST(NameIndex, NamesDifferByEveryCharacter) {
  List l;
  for (std::string n : {std::string(), std::string("a"), std::string("A"), std::string("ab"),
                        std::string("a b"), std::string(300, 'q')})
    l.add(n);
  // Position 0 is kept in its slot as 1, so the first name is not taken for a free slot.
  EXPECT_EQ(l.find(""), 0u);
  EXPECT_EQ(l.find("A"), 2u);
  EXPECT_EQ(l.find("a b"), 4u);
  EXPECT_EQ(l.find(std::string(300, 'q')), 5u);
  EXPECT_EQ(l.find(std::string(299, 'q')), NameIndex::kNone);
  EXPECT_EQ(l.find("b"), NameIndex::kNone);
}

TEST(RowIndex, FindsTheFirstRowOfEachWordAndNoOther) {
  struct Row {
    std::string_view word;
    int value;
  };
  static constexpr Row kRows[] = {{"if", 1}, {"fi", 2}, {"if", 3}, {"", 4}, {"endif", 5}, {"endwhile", 6}};
  const RowIndex<Row> index(kRows);
  EXPECT_EQ(index.find("if")->value, 1);
  EXPECT_EQ(index.find("fi")->value, 2);
  EXPECT_EQ(index.find("")->value, 4);
  EXPECT_EQ(index.find("endwhile")->value, 6);
  for (std::string_view w : {"i", "IF", "endi", "endif ", "x"}) EXPECT_EQ(index.find(w), nullptr) << w;
  // Every statement row is found as itself.
  for (const StatementRow& a : statement_rows()) EXPECT_EQ(find_statement(a.word), &a) << a.word;
}

}  // namespace
}  // namespace kiv
