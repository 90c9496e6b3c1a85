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
  auto keys = parse_keys("K_UP,$0A,42,K_EXIT", stand_in_keys(), error);
  ASSERT_TRUE(keys) << error;
  EXPECT_EQ(*keys, (std::vector<std::uint8_t>{0x04, 0x0A, 42, 0x37}));
  EXPECT_TRUE(parse_keys("", stand_in_keys(), error)->empty());
  for (const char* bad : {"K_NOPE", "$100", "12x", "$"}) {
    EXPECT_FALSE(parse_keys(bad, stand_in_keys(), error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
  // An empty entry is a slip of the pen, never a key to skip.
  for (const char* bad : {"K_UP,,K_UP", ",K_UP", "K_UP,", ","}) {
    EXPECT_FALSE(parse_keys(bad, stand_in_keys(), error)) << bad;
    EXPECT_NE(error.find("empty entry"), std::string::npos) << error;
  }
  // A name from outside is shown escaped.
  EXPECT_FALSE(parse_keys("K_\x1b[2J", stand_in_keys(), error));
  EXPECT_NE(error.find("K_\\x1B[2J"), std::string::npos) << error;
}

TEST(KeyNames, KeyScriptsOneKeyALine) {
  std::string error;
  auto keys = parse_key_script("# the opening\nK_UP\r\n  $0A  # ten\n\n\t42\rK_EXIT", stand_in_keys(),
                               error);
  ASSERT_TRUE(keys) << error;
  EXPECT_EQ(*keys, (std::vector<std::uint8_t>{0x04, 0x0A, 42, 0x37}));
  for (const char* bad : {"K_UP\nK_UP,K_UP\n", "K_UP\nK_UP K_UP\n", "K_UP\nK_NOPE\n"}) {
    EXPECT_FALSE(parse_key_script(bad, stand_in_keys(), error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

TEST(KeyNames, TheUserGuideListsEveryKey) {
  std::ifstream in(std::filesystem::path(KIV_SOURCE_DIR) / "docs" / "kiv.md");
  std::stringstream doc;
  doc << in.rdbuf();
  ASSERT_GT(stand_in_keys().size(), 30u);
  for (const auto& [name, code] : stand_in_keys()) {
    char row[64];
    std::snprintf(row, sizeof row, "| `%s` | `$%02X` |\n", name.c_str(), code);
    EXPECT_NE(doc.str().find(row), std::string::npos) << row;
  }
}

}  // namespace
}  // namespace kiv::tool
