#include "key_names.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "stand_ins.h"

namespace kiv::tool {
namespace {

const KeyTable& stand_in_keys() {
  static const KeyTable table = read_key_table(emu::stand_in_include_dir() / "keys.inc");
  return table;
}

TEST(KeyNames, NamesAndNumbersInOrder) {
  std::string error;
  // The doubled comma leaves an empty name, which is skipped, so five fields give four codes.
  auto keys = parse_keys("K_UP,$0A,42,,K_EXIT", stand_in_keys(), error);
  ASSERT_TRUE(keys) << error;
  EXPECT_EQ(*keys, (std::vector<std::uint8_t>{0x04, 0x0A, 42, 0x37}));
  EXPECT_TRUE(parse_keys("", stand_in_keys(), error)->empty());
  for (const char* bad : {"K_NOPE", "$100", "12x", "$"}) {
    EXPECT_FALSE(parse_keys(bad, stand_in_keys(), error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
}

TEST(KeyNames, TheUserGuideListsEveryKey) {
  std::ifstream in(std::filesystem::path(KIV_SOURCE_DIR) / "docs" / "kiv.md");
  std::stringstream doc;
  doc << in.rdbuf();
  ASSERT_GT(stand_in_keys().size(), 30u);
  for (const auto& [name, code] : stand_in_keys()) {
    char row[64];
    // The guide's row must match exactly, with two upper-case hex digits: code 4 is looked for as
    // $04.
    std::snprintf(row, sizeof row, "| `%s` | `$%02X` |\n", name.c_str(), code);
    EXPECT_NE(doc.str().find(row), std::string::npos) << row;
  }
}

}  // namespace
}  // namespace kiv::tool
