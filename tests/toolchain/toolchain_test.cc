// A KIV program goes the whole way to a calculator file: the compiler's
// output assembles, the packagers wrap the object, and an independent reader
// finds exactly the program bytes in the file.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "harness.h"
#include "support/process.h"
#include "packagers/tifiles_reader.h"

namespace {

// Compiles one small program for a chosen profile, assembles it, runs a packager on the object in
// a temporary directory and compares what comes out with the assembler's own image. The TI-82 test
// feeds the raw image to a wrapper and parses the result with a separate reader; the TI-83 and
// TI-86 test feeds Intel hex and picks the hex digits back out of the text. Both take their object
// from the same helper, so a compile or assembly failure is reported there first.
const char* const kProgram =
    "byte x\n"
    "string s 8\n"
    "s = \"HI\"\n"
    "x = (3 + 4)\n"
    "disp deci x\n"
    "  RET\n";

// Uses EXPECT rather than ASSERT because gtest's fatal assertions need a void function; after a
// failure it still returns whatever the assembler gave.
e2e::Assembly assembled(e2e::Profile profile) {
  e2e::Compilation c = e2e::compile(profile, kProgram);
  EXPECT_TRUE(c.ok) << c.console;
  EXPECT_TRUE(c.errors.empty()) << c.console;
  e2e::Assembly a = e2e::assemble_only(profile, c.asm_text);
  EXPECT_TRUE(a.ok) << a.messages;
  EXPECT_FALSE(a.image.empty());
  return a;
}

std::string as_string(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

struct Wrapper {
  e2e::Profile profile;
  const char* program;
  const char* argument;     // what the user types
  const char* object;       // the file the wrapper reads
  const char* output;
  const char* var_name;
  int type;                 // 5 program, 6 protected program
  // Must be three bytes, since the expected length word adds a fixed 3; built with an explicit
  // size because a zero byte inside would end a plain C string.
  std::string prefix;
};

TEST(Toolchain, Ti82ProgramsReachA82pFileIntact) {
  const Wrapper wrappers[] = {
      {e2e::Profile::TI82_ASH, WRAP82_PATH, "game", "GAME.OBJ", "GAME.82P", "GAME", 5,
       std::string("\xD9\x00\x20", 3)},
      {e2e::Profile::TI82_OSHELL, OSHPAK_PATH, "game", "game.OBJ", "game.82P", "game", 6,
       std::string("\xFE\x82\x0F", 3)},
  };
  for (const Wrapper& w : wrappers) {
    SCOPED_TRACE(w.program);
    const e2e::Assembly a = assembled(w.profile);
    test_support::TempDir dir;
    test_support::write_file(dir.path() / w.object, as_string(a.image));
    test_support::ProcessResult r = test_support::run_process({w.program, w.argument}, dir.path());
    ASSERT_EQ(r.exit_code, 0) << r.output();

    TifilesRead read = read_with_tifiles((dir.path() / w.output).string());
    ASSERT_EQ(read.status, 0);
    EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
    EXPECT_EQ(read.computed_checksum, read.stored_checksum);
    // Fatal, because the next line indexes the first variable.
    ASSERT_EQ(read.variables.size(), 1u);
    const TifilesVariable& v = read.variables[0];
    EXPECT_EQ(v.name, w.var_name);
    EXPECT_EQ(v.type, w.type);
    // Program length word, prefix, then the object exactly.
    const std::size_t length = a.image.size() + 3;
    std::string expected;
    // Low byte first: a 300-byte image gives 303, or 0x012F, stored as 2F 01.
    expected += static_cast<char>(length & 0xFF);
    expected += static_cast<char>(length >> 8);
    expected += w.prefix + as_string(a.image);
    EXPECT_EQ(as_string(v.data), expected);
  }
}

// Two uppercase digits per byte, high nibble first, so 0x3F becomes "3F"; the later comparison is
// case-sensitive.
std::string hex_of(const std::vector<std::uint8_t>& bytes) {
  static const char* const digits = "0123456789ABCDEF";
  std::string s;
  for (std::uint8_t b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

TEST(Toolchain, Ti83And86ProgramsReachGraphLinkTextIntact) {
  const struct {
    e2e::Profile profile;
    const char* program;
    const char* first_line;
  } converters[] = {
      {e2e::Profile::TI83, GLTEXT83_PATH, "\\start83\\"},
      {e2e::Profile::TI86, GLTEXT86_PATH, "\\start86\\"},
  };
  for (const auto& c : converters) {
    SCOPED_TRACE(c.program);
    const e2e::Assembly a = assembled(c.profile);
    test_support::TempDir dir;
    test_support::write_file(dir.path() / "prog.obj", a.intel_hex);
    test_support::ProcessResult r = test_support::run_process({c.program, "prog"}, dir.path());
    ASSERT_EQ(r.exit_code, 0) << r.output();
    const std::string text = test_support::read_file(dir.path() / "prog.txt");
    // Searching backwards from position 0 can match only at the very start, making this a prefix
    // test.
    EXPECT_EQ(text.rfind(std::string(c.first_line) + "\r\n", 0), 0u) << text;
    // The hex lines between the header and the closing lines hold the object.
    std::string digits;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find("\r\n", start);
      const std::string line = text.substr(start, end - start);
      bool hex = !line.empty() && line.size() % 2 == 0 && line != "0000";
      // The cast matters because isxdigit is undefined for negative char values; one non-hex
      // character, such as a backslash, rules the line out.
      for (char ch : line) hex = hex && std::isxdigit(static_cast<unsigned char>(ch));
      if (hex) digits += line;
      start = end + 2;
    }
    EXPECT_EQ(digits, hex_of(a.image));
  }
}

}  // namespace
