#include "line_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "memory_files.h"

namespace kiv::files {
namespace {

std::vector<std::string> lines_of(const std::string& content) {
  MemoryFiles files;  // hands the file out in 7-byte pieces
  files.put("f", content);
  std::unique_ptr<InputFile> in;
  EXPECT_TRUE(files.open_read("f", in).ok());
  LineReader reader(*in);
  std::vector<std::string> lines;
  for (std::string_view l; reader.next(l);) lines.emplace_back(l);
  EXPECT_TRUE(reader.status().ok());
  return lines;
}

TEST(LineReader, SplitsAtLineFeedsAcrossPieces) {
  using V = std::vector<std::string>;
  const std::string long_line(100000, 'x');
  const std::pair<std::string, V> cases[] = {
      {"", {}},
      {"\n", {""}},
      {"\n\n", {"", ""}},
      {"a", {"a"}},                                   // a last line without LF counts
      {"a\nb\n", {"a", "b"}},                         // a final LF opens no empty line
      {"ab\r\ncd\r\n", {"ab", "cd"}},                 // CRLF ends a line
      {"ab\rcd\r\ref\r", {"ab", "cd", "", "ef"}},       // and so does a lone CR
      {"123456\r\n1234567\r\n", {"123456", "1234567"}},  // CR and LF in two pieces
      {"\r\r\n\n\r", {"", "", "", ""}},
      {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
      {"1234567\n12345678\n123456", {"1234567", "12345678", "123456"}},
      {"s\n" + long_line + "\nt", {"s", long_line, "t"}},
  };
  for (const auto& [content, expected] : cases) EXPECT_EQ(lines_of(content), expected);
}

// A line past the bound stops the reading there, whatever follows: memory
// stays in proportion to the bound, not to the line.
TEST(LineReader, StopsAtALineLongerThanTheBound) {
  for (const std::size_t length : {kMaxLineBytes, kMaxLineBytes + 1}) {
    MemoryFiles files;
    files.put("f", "a\n" + std::string(length, 'x') + "\nb\n");
    std::unique_ptr<InputFile> in;
    ASSERT_TRUE(files.open_read("f", in).ok());
    LineReader reader(*in);
    std::vector<std::size_t> sizes;
    for (std::string_view l; reader.next(l);) sizes.push_back(l.size());
    const bool fits = length <= kMaxLineBytes;
    EXPECT_EQ(reader.too_long(), !fits);
    const std::vector<std::size_t> expected =
        fits ? std::vector<std::size_t>{1, length, 1} : std::vector<std::size_t>{1};
    EXPECT_EQ(sizes, expected);
  }
  EXPECT_EQ(first_overlong_line("a\rb\r\n" + std::string(kMaxLineBytes + 1, 'x')), 3u);
  EXPECT_EQ(first_overlong_line(std::string(kMaxLineBytes, 'x') + "\n"), 0u);
}

}  // namespace
}  // namespace kiv::files
