/*
 * Tests the description rule twice: directly, through the reason it returns, and through the whole
 * compiler run on files held in memory. The second test shows that a refusal comes before any
 * output is touched.
 */
#include "description.h"

#include <gtest/gtest.h>

#include <sstream>

#include "driver.h"
#include "memory_files.h"

namespace kiv {
namespace {

TEST(Description, OnlyOneLineOfTextThatFitsTheHeader) {
  const Profile& zshell = profile_for(Target::TI85);
  struct Case {
    std::string description;
    const char* says;  // in the reason; nullptr: accepted
  };
  // The two long entries stand on either side of the limit: 254 characters pass and 255 do not.
  // The entry with a zero byte gives its length, 4, because a string built from the bare literal
  // would end at the zero. Positions in the reasons count from 1, so the newline after `Hi` is
  // character 3.
  const Case cases[] = {
      {"Space Race", nullptr},
      {"", nullptr},
      {std::string(kMaxDescription, 'a'), nullptr},
      {std::string(kMaxDescription + 1, 'a'), "is 255 characters long; the program's header holds at most 254"},
      {"Hi\n  HALT", "\"Hi\\n  HALT\" holds a control character (\\n) at character 3"},
      {"Hi\r", "(\\r) at character 3"},
      {std::string("Hi\0x", 4), "(\\x00) at character 3"},
      {"Hi\x1b[2J", "(\\x1B) at character 3"},
      {"say \"hi\"", "\"say \\\"hi\\\"\" holds a double quote at character 5"},
  };
  for (const Case& c : cases) {
    const std::string why = description_problem(zshell, c.description);
    if (c.says == nullptr)
      EXPECT_EQ(why, "") << c.description;
    else
      EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
  // A profile without a description line ignores the words.
  EXPECT_EQ(description_problem(profile_for(Target::TI83), "Hi\n  HALT\""), "");
}

// The compiler refuses before it writes: the old .asm stays, exit 2, and
// the message names the description.
TEST(Description, TheCompilersRefuseABadOneAndWriteNothing) {
  for (Target target : {Target::TI85, Target::TI82_OSHELL}) {
    files::MemoryFiles files;
    files.put("p.kiv", "cls\n  RET\n");
    files.put("p.asm", "old\n");
    std::ostringstream console, diagnostics;
    const int status =
        run_compiler(profile_for(target), {"p", "0", "Hi\n  JP 0"}, console, diagnostics, files);
    EXPECT_EQ(status, 2);
    EXPECT_NE(console.str().find("error: the description \"Hi\\n  JP 0\""), std::string::npos)
        << console.str();
    // The old text must survive unchanged, so the output was not even emptied.
    EXPECT_EQ(files.text("p.asm"), "old\n");
    // Still just the source and the old output: the refused run left no extra file behind.
    EXPECT_EQ(files.files.size(), 2u);
  }
}

}  // namespace
}  // namespace kiv
