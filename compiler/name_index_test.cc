/*
 * Checks that NameIndex finds names by position in a list kept outside it. List appends a name to
 * its vector first, then gives the index the name, its position and a callback that reads names
 * back; find passes the same kind of callback.
 */
#include "name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv {
namespace {

// The list the index points into, as the variable table keeps it.
struct List {
  std::vector<std::string> names;
  NameIndex index;
  std::string_view name_of(std::size_t p) const { return names[p]; }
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
  for (int i = 0; i < 50000; ++i) l.add("v" + std::to_string(i));
  l.add("v7");  // declared again: the later one counts
  // The multiples of 997 skip 7, so the repeated v7 does not disturb this check.
  for (int i = 0; i < 50000; i += 997) EXPECT_EQ(l.find("v" + std::to_string(i)), std::size_t(i));
  // The loop fills positions 0 to 49999, so the second v7 stands at 50000.
  EXPECT_EQ(l.find("v7"), 50000u);
  EXPECT_EQ(l.find("v50000"), NameIndex::kNone);
  EXPECT_EQ(l.find("v"), NameIndex::kNone);
}

TEST(NameIndex, NamesDifferByEveryCharacter) {
  List l;
  for (std::string n : {std::string(), std::string("a"), std::string("A"), std::string("ab"),
                        std::string("a b"), std::string(300, 'q')})
    l.add(n);
  EXPECT_EQ(l.find(""), 0u);
  EXPECT_EQ(l.find("A"), 2u);
  EXPECT_EQ(l.find("a b"), 4u);
  EXPECT_EQ(l.find(std::string(300, 'q')), 5u);
  // A match on the shared prefix alone would give 5 here.
  EXPECT_EQ(l.find(std::string(299, 'q')), NameIndex::kNone);
  EXPECT_EQ(l.find("b"), NameIndex::kNone);
}

}  // namespace
}  // namespace kiv
