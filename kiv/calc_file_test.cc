/*
 * Checks the variable name a target makes from a given name, and the tokens a TI-83 hex program
 * becomes.
 */
#include "calc_file.h"

#include <gtest/gtest.h>

namespace kiv::tool {
namespace {

TEST(CalcFile, VariableNamesAsEachTargetsPackerMakesThem) {
  const struct {
    const char* target;
    const char* given;
    const char* name;  // empty: refused
  } cases[] = {
      {"ti82-ash", "game", "GAME"},    {"ti82-oshell", "Game", "game"}, {"ti83", "Pong2", "PONG2"},
      {"ti85", "Pong", "Pong"},        {"ti86", "pong", "pong"},        {"ti86", "12345678", ""},
      {"ti85", "space race", ""},      {"ti83", "ABCDEFGHI", ""},       {"ti82-ash", "", ""},
      {"ti86", "abcdefgh", "abcdefgh"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(calc_variable_name(*find_target(c.target), c.given, error), c.name) << c.target << " " << c.given;
    // An error and an empty name must come together: "space race" sets both, "Pong" neither.
    EXPECT_EQ(error.empty(), *c.name != '\0');
  }
}

TEST(CalcFile, Ti83HexProgramIsTheRecordsThenEndZerosEnd) {
  // The first record carries C9, AF and 01; its count, address, type and checksum are dropped,
  // lowercase digits are raised and 0x3F ends each line.
  const std::string hex = ":03932700C9af0189\r\n:00000001FF\r\n";
  const std::vector<std::uint8_t> expected = {'C', '9', 'A', 'F', '0', '1', 0x3F, 0xD4, 0x3F,
                                              '0', '0', '0', '0', 0x3F, 0xD4};
  EXPECT_EQ(hex_program_tokens(hex), expected);
}

}  // namespace
}  // namespace kiv::tool
