/*
 * Fills one table with 20002 entries, then checks exact lookup among many names, with a repeated
 * name and a long one.
 */
#include "vars/var_table.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv {
namespace {

TEST(VarTable, ManyNamesLastEntryWinsAndNamesStayWhole) {
  VarTable t;
  for (int i = 0; i < 20000; ++i) t.append("n" + std::to_string(i), ValueKind::Byte, {VarType::Shape::Byte});
  t.append("n7", ValueKind::Word, {VarType::Shape::Word});
  const std::string long_name = "a_name_much_longer_than_twenty_characters";
  t.append(long_name, ValueKind::Word, {VarType::Shape::Word});

  // 20000 numbered names plus two more: the second n7 is added beside the first, not in its place.
  EXPECT_EQ(t.size(), 20002u);
  ASSERT_NE(t.find("n7"), nullptr);
  EXPECT_EQ(t.find("n7")->kind, ValueKind::Word);
  EXPECT_TRUE(t.find("n19999")->type.is(VarType::Shape::Byte));
  ASSERT_NE(t.find(long_name), nullptr);
  EXPECT_EQ(t.find(long_name)->name, long_name);
  // A 20-character prefix must miss, as names are not cut.
  EXPECT_EQ(t.find(long_name.substr(0, 20)), nullptr);
  EXPECT_EQ(t.find("N7"), nullptr);
  EXPECT_EQ(t.find("n"), nullptr);
}

}  // namespace
}  // namespace kiv
