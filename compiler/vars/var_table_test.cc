/*
 * Checks that lookups stay exact among 20,000 names, one of them declared twice.
 */
#include "vars/var_table.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv {
namespace {

TEST(VarTable, ManyNamesLastEntryWinsAndNamesStayWhole) {
  VarTable t;
  for (int i = 0; i < 20000; ++i) t.append("n" + std::to_string(i), 'b', "byte");
  t.append("n7", 'w', "word");
  const std::string long_name = "a_name_much_longer_than_twenty_characters";
  t.append(long_name, 'w', "word");

  // The second n7 adds an entry beside the first: 20000 + 1 + the long name.
  EXPECT_EQ(t.size(), 20002u);
  ASSERT_NE(t.find("n7"), nullptr);
  EXPECT_EQ(t.find("n7")->kind, 'w');
  EXPECT_EQ(t.find("n19999")->type, "byte");
  ASSERT_NE(t.find(long_name), nullptr);
  EXPECT_EQ(t.find(long_name)->name, long_name);
  // A 20-character prefix must miss, as must other case.
  EXPECT_EQ(t.find(long_name.substr(0, 20)), nullptr);
  EXPECT_EQ(t.find("N7"), nullptr);
  EXPECT_EQ(t.find("n"), nullptr);
}

}  // namespace
}  // namespace kiv
