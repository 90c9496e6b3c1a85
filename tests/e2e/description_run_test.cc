// The description line assembles and holds the description's bytes up to
// the longest description allowed; one the header cannot hold is refused.
#include <gtest/gtest.h>

#include <string>

#include "assembler.h"
#include "harness.h"

namespace e2e {
namespace {

TEST(Description, TheLongestDescriptionAssemblesAndABrokenOneIsRefused) {
  int tested = 0;
  for (Profile p : kAllProfiles) {
    if (!facts(p).starts_with_title) continue;  // the description is the title
    ++tested;
    SCOPED_TRACE(profile_name(p));
    const std::string longest = "Say 'hi' " + std::string(254 - 9, 'x');
    const Compilation c = compile(p, "  RET\n", {"0", longest});
    ASSERT_TRUE(c.ok) << c.console;
    const Assembly a = assemble_only(p, c.asm_text);
    ASSERT_TRUE(a.ok) << a.messages;
    ASSERT_GT(a.image.size(), longest.size());
    EXPECT_EQ(std::string(a.image.begin(), a.image.begin() + longest.size()), longest);
    EXPECT_EQ(a.image[longest.size()], 0);
    for (const std::string& broken : {std::string("Say \"hi\""), longest + "x", std::string("a\n  HALT")}) {
      const Compilation refused = compile(p, "  RET\n", {"0", broken});
      EXPECT_EQ(refused.exit_code, 2) << broken;
      EXPECT_TRUE(refused.asm_text.empty());
    }
  }
  EXPECT_GT(tested, 0);
}

}  // namespace
}  // namespace e2e
