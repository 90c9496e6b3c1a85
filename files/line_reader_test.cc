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
      {"ab\r\ncd\r\n", {"ab\r", "cd\r"}},             // CR is the caller's to drop
      {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
      {"1234567\n12345678\n123456", {"1234567", "12345678", "123456"}},
      {"s\n" + long_line + "\nt", {"s", long_line, "t"}},
  };
  for (const auto& [content, expected] : cases) EXPECT_EQ(lines_of(content), expected);
}

}  // namespace
}  // namespace kiv::files
