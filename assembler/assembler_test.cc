// The bridge and GNU as together: objects, symbols, and messages and
// addresses that lead back to the lines of the given text.
#include "assembler.h"

#include <gtest/gtest.h>

#include "support/process.h"

namespace kiv::as {
namespace {

using test_support::TempDir;
using test_support::write_file;

// Follows one small program through every stage. The include defines a macro and an equate, so the
// CALL bytes CD 24 40 show that both reached the assembler, with the address low byte first.
TEST(Assemble, ObjectSymbolsAndTheLineOfEachAddress) {
  TempDir dir;
  write_file(dir.path() / "calls.h", "#define ROM_CALL(x) CALL x\nPUTC = $4024\n");
  Assembly a = assemble(
      "#include calls.h\n"     // 1
      "  .org $9327\n"         // 2
      "; comment\n"            // 3
      "start:\n"               // 4
      "  LD A,'\\'\n"          // 5: two bytes at $9327
      "  ROM_CALL(PUTC) \\ RET\n"  // 6: CALL at $9329, RET at $932C
      "var_x = $8800\n",       // 7
      {{dir.path()}});
  ASSERT_TRUE(a.ok) << a.messages;
  EXPECT_EQ(a.origin, 0x9327);
  EXPECT_EQ(a.image, (std::vector<uint8_t>{0x3E, 0x5C, 0xCD, 0x24, 0x40, 0xC9}));
  // The start of one hex record: 06 data bytes, address 9327, record type 00.
  EXPECT_EQ(a.intel_hex.substr(0, 9), ":06932700");
  ASSERT_NE(a.symbol("var_x"), nullptr);
  EXPECT_TRUE(a.symbol("var_x")->absolute);
  EXPECT_EQ(a.symbol("var_x")->value, 0x8800);
  const struct {
    uint16_t address;
    int line;
  } cases[] = {{0x9327, 5}, {0x9328, 5}, {0x9329, 6}, {0x932C, 6}};
  for (const auto& c : cases) EXPECT_EQ(a.line_at(c.address), c.line) << c.address;
}

TEST(Assemble, MessagesNameTheLineOfTheGivenText) {
  TempDir dir;
  write_file(dir.path() / "empty.h", "; nothing\n");
  const struct {
    const char* text;
    int line;
    const char* says;
  } cases[] = {
      {"#include empty.h\n  .org 0\n  LD A,1\n  LD Q,1\n", 4, "illegal operand"},           // assembler
      {"  .org 0\n  NOP\n\n  CALL nowhere\n", 4, "undefined reference"},        // linker
      {"  .org 0\n#include absent.h\n", 2, "absent.h"},                           // bridge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Assembly a = assemble(c.text, {{dir.path()}});
    EXPECT_FALSE(a.ok);
    bool found = false;
    for (const Message& m : a.diagnostics)
      if (m.line == c.line && m.text.find(c.says) != std::string::npos) found = true;
    EXPECT_TRUE(found) << a.messages;
  }
  // The file name is also kept apart from the message text, so a caller need not parse it out.
  Assembly missing = assemble("#include absent.h\n", {{dir.path()}});
  ASSERT_EQ(missing.diagnostics.size(), 1u);
  EXPECT_EQ(missing.diagnostics[0].missing, "absent.h");
}

}  // namespace
}  // namespace kiv::as
