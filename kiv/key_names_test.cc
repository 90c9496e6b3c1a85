/*
 * Checks the key parsers and the generated key guide against the key files, which keys_of reads.
 * The tests go from lists and scripts, good and bad, to the differences between the calculators'
 * tables, and end with the text in docs/keys.md, which the last test can also rewrite.
 */
#include "key_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "stand_ins.h"

namespace kiv::tool {
namespace {

// Two tables serve all profiles: TI85 and TI86 share one, and any other profile gets that of the
// TI83. The statics are filled on the first call and live until the program ends, so the
// references stay valid.
const KeyTable& keys_of(emu::Profile p) {
  static const KeyTable ti83 = read_key_table(emu::key_file(emu::Profile::TI83));
  static const KeyTable ti85 = read_key_table(emu::key_file(emu::Profile::TI85));
  return p == emu::Profile::TI85 || p == emu::Profile::TI86 ? ti85 : ti83;
}

TEST(KeyNames, NamesAndNumbersInOrderInAnyCaseWithBlanks) {
  std::string error;
  const KeyTable& ti85 = keys_of(emu::Profile::TI85);
  auto keys = parse_keys("K_UP,$0A,42,K_EXIT, k_enter ,K_More", ti85, error);
  ASSERT_TRUE(keys) << error;
  EXPECT_EQ(*keys, (std::vector<std::uint8_t>{0x04, 0x0A, 42, 0x37, 0x09, 0x38}));
  EXPECT_TRUE(parse_keys("", ti85, error)->empty());
  // Each fails for its own reason: no such name, 256 being more than a byte, a letter after the
  // digits, no digits after the $.
  for (const char* bad : {"K_NOPE", "$100", "12x", "$"}) {
    EXPECT_FALSE(parse_keys(bad, ti85, error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
  // An empty entry is a slip of the pen, never a key to skip.
  for (const char* bad : {"K_UP,,K_UP", ",K_UP", "K_UP,", ","}) {
    EXPECT_FALSE(parse_keys(bad, ti85, error)) << bad;
    EXPECT_NE(error.find("empty entry"), std::string::npos) << error;
  }
  // A name from outside is shown escaped.
  EXPECT_FALSE(parse_keys("K_\x1b[2J", ti85, error));
  EXPECT_NE(error.find("K_\\x1B[2J"), std::string::npos) << error;
}

TEST(KeyNames, KeyScriptsOneKeyALine) {
  std::string error;
  const KeyTable& ti85 = keys_of(emu::Profile::TI85);
  // Mixes the line ends \r\n, \n and a lone \r with comments, an empty line and blanks around the
  // entries; just the four keys may come out.
  auto keys = parse_key_script("# the opening\nK_UP\r\n  $0A  # ten\n\n\t42\rK_EXIT", ti85,
                               error);
  ASSERT_TRUE(keys) << error;
  EXPECT_EQ(*keys, (std::vector<std::uint8_t>{0x04, 0x0A, 42, 0x37}));
  // The good first line shows that the number in the message is really counted.
  for (const char* bad : {"K_UP\nK_UP,K_UP\n", "K_UP\nK_UP K_UP\n", "K_UP\nK_NOPE\n"}) {
    EXPECT_FALSE(parse_key_script(bad, ti85, error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

// Each calculator's own keys: a name with no key there is refused with the
// names that are.
TEST(KeyNames, EachCalculatorHasItsOwnKeys) {
  // K_DEL shows why the tables must stay apart: 0x38 on the TI83 is 0x20 on the TI85.
  const struct {
    emu::Profile profile;
    const char* name;
    int code;  // -1: no such key
  } cases[] = {
      {emu::Profile::TI83, "K_MODE", 0x37}, {emu::Profile::TI83, "K_EXIT", 0x37},
      {emu::Profile::TI83, "K_DEL", 0x38},  {emu::Profile::TI83, "K_STAT", 0x20},
      {emu::Profile::TI83, "K_VARS", 0x17}, {emu::Profile::TI82_ASH, "K_DEL", 0x38},
      {emu::Profile::TI83, "K_MORE", -1},   {emu::Profile::TI83, "K_F1", -1},
      {emu::Profile::TI85, "K_DEL", 0x20},  {emu::Profile::TI86, "K_MORE", 0x38},
      {emu::Profile::TI86, "K_STAT", 0x27}, {emu::Profile::TI85, "K_MODE", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(emu::profile_name(c.profile)) + " " + c.name);
    std::string error;
    auto keys = parse_keys(c.name, keys_of(c.profile), error);
    if (c.code < 0) {
      ASSERT_FALSE(keys);
      // The message lists names by code, so those with the lowest codes lead.
      EXPECT_NE(error.find("valid names: K_DOWN K_LEFT"), std::string::npos) << error;
      EXPECT_NE(error.find("K_ENTER"), std::string::npos) << error;
    } else {
      ASSERT_TRUE(keys) << error;
      EXPECT_EQ(*keys, std::vector<std::uint8_t>{static_cast<std::uint8_t>(c.code)});
    }
  }
}

// docs/keys.md shows the key files' names as generated here; with
// KIV_UPDATE_DOCS=1 the test writes them into it.
TEST(KeyNames, TheKeyGuideShowsTheKeyFiles) {
  const std::filesystem::path path = std::filesystem::path(KIV_SOURCE_DIR) / "docs" / "keys.md";
  std::stringstream doc;
  doc << std::ifstream(path).rdbuf();
  const std::string begin = "<!-- key names: generated -->\n", end = "<!-- end of key names -->\n";
  std::string text = doc.str();
  const size_t a = text.find(begin), b = text.find(end);
  // Without both markers the lengths below would be reckoned from npos, so the test stops here.
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  const std::string table = key_names_markdown(keys_of(emu::Profile::TI83), keys_of(emu::Profile::TI85));
  if (std::getenv("KIV_UPDATE_DOCS")) {
    // Replaces only what lies between the markers, which stay for the next run; this run then ends
    // without comparing.
    text.replace(a + begin.size(), b - a - begin.size(), table);
    std::ofstream(path) << text;
    return;
  }
  EXPECT_EQ(text.substr(a + begin.size(), b - a - begin.size()), table)
      << "run the test with KIV_UPDATE_DOCS=1 to write it";
}

}  // namespace
}  // namespace kiv::tool
