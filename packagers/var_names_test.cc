/*
 * Checks the path and name helpers on literal strings, with "/" and "\" mixed to show where they
 * are treated differently.
 */
#include "var_names.h"

#include <gtest/gtest.h>

namespace kiv::pack {
namespace {

TEST(VarNames, CaseChangesOnlyTheFileNamePart) {
  EXPECT_EQ(upper_file_part("game"), "GAME");
  EXPECT_EQ(upper_file_part("work/game"), "work/GAME");
  EXPECT_EQ(upper_file_part("My.Dir/sub/g\xe4me-1"), "My.Dir/sub/G\xe4ME-1");
  // "\" separates no directories here, so a DOS-style path is all file name.
  EXPECT_EQ(upper_file_part("work\\game"), "WORK\\GAME");
  EXPECT_EQ(lower_file_part("Work/GAME"), "Work/game");
  EXPECT_EQ(lower_file_part("  My Game"), "  my game");
}

// Whichever separator comes last decides, so both mixed paths give "D". A path that ends in a
// separator gives an empty name, not an error.
TEST(VarNames, VariableNameDropsEitherKindOfPath) {
  EXPECT_EQ(variable_name("GAME"), "GAME");
  EXPECT_EQ(variable_name("work/GAME"), "GAME");
  EXPECT_EQ(variable_name("WORK\\GAME"), "GAME");
  EXPECT_EQ(variable_name("a/b\\c/D"), "D");
  EXPECT_EQ(variable_name("a\\b/c\\D"), "D");
  EXPECT_EQ(variable_name("dir/"), "");
}

TEST(VarNames, NameFieldKeepsEightCharacters) {
  EXPECT_EQ(name_field("ABCDEFGH"), "ABCDEFGH");
  EXPECT_EQ(name_field("ABCDEFGHI"), "ABCDEFGH");
  EXPECT_EQ(name_field("AB"), "AB");
}

// Lower case is refused here, so a name must be upper-cased before it is checked. Digits are
// accepted anywhere but first.
TEST(VarNames, MenuNames) {
  for (const char* good : {"A", "GAME", "Z80", "ABCDEFGH"}) EXPECT_TRUE(menu_name_ok(good)) << good;
  for (const char* bad : {"", "1GAME", "MY-GAME", "MY GAME", "game", "_A", "A.B"})
    EXPECT_FALSE(menu_name_ok(bad)) << bad;
}

}  // namespace
}  // namespace kiv::pack
