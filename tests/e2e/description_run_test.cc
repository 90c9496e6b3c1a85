// The description line assembles, and holds the description's bytes, when a
// description word holds a double quote.
#include <gtest/gtest.h>

#include <string>

#include "assembler.h"
#include "harness.h"

namespace e2e {
namespace {

TEST(Description, AQuotedWordStillAssembles) {
  int tested = 0;
  for (Profile p : kAllProfiles) {
    if (!facts(p).starts_with_title) continue;  // the description is the title
    ++tested;
    SCOPED_TRACE(profile_name(p));
    const Compilation c = compile(p, "  RET\n", {"0", "Say", "\"hi\""});
    ASSERT_TRUE(c.ok) << c.console;
    const Assembly a = assemble_only(p, c.asm_text);
    ASSERT_TRUE(a.ok) << a.messages;
    const std::string expected = "Say 'hi'";
    ASSERT_GT(a.image.size(), expected.size());
    EXPECT_EQ(std::string(a.image.begin(), a.image.begin() + expected.size()), expected);
    EXPECT_EQ(a.image[expected.size()], 0);
  }
  EXPECT_GT(tested, 0);
}

}  // namespace
}  // namespace e2e
