#include "replacement.h"

#include <gtest/gtest.h>

#include <string>

#include "memory_files.h"

namespace kiv::files {
namespace {

// The buffer is flushed at 64 KiB and grows for longer text: lines of every
// length around that mark, and runs of short lines across many flushes,
// come out whole and in order.
TEST(Replacement, KeepsEveryByteAcrossFlushesAndLongLines) {
  constexpr std::size_t kMark = 1 << 16;
  MemoryFiles files;
  Replacement out(files, "p.asm");
  ASSERT_TRUE(out.open().ok());
  std::string expected;
  auto line = [&](const std::string& text) {
    out.write_line(text);
    expected += text + '\n';
  };
  for (int i = 0; i < 30000; ++i) line("  LD A,(var_" + std::to_string(i) + ")");
  for (std::size_t n : {kMark - 2, kMark - 1, kMark, kMark + 1, 5 * kMark}) {
    line(std::string(n, 'x'));
    line("");
  }
  out.write("no line feed ");
  expected += "no line feed ";
  line("end");
  ASSERT_TRUE(out.commit().ok());
  const auto& bytes = files.files.at("p.asm");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

}  // namespace
}  // namespace kiv::files
