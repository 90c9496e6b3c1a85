#include "source_map.h"

#include <gtest/gtest.h>

#include "compile_step.h"

namespace kiv::tool {
namespace {

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST(SourceMap, EveryAsmLineKeepsTheKivLineThatWroteIt) {
  // Assembly lines between statements: one the same as a line of the
  // statement before it, one that reads like the compiler's own echo
  // comment, and an empty line the compiler drops.
  const std::string source =
      "byte x\n"            // 1
      "  LD A,3\n"          // 2
      "x = 4\n"             // 3
      "  LD (var_x),A\n"    // 4: also the last line of x = 4
      "\n"                  // 5
      "; line 9 :x = 4\n"   // 6
      "  INC A\n"           // 7
      "  RET\n";            // 8
  const Compiled c = compile_kiv(Target::TI83, source, false, "prog");
  ASSERT_EQ(c.first_error(), nullptr);
  const std::vector<std::string> asm_lines = split(c.asm_text);
  ASSERT_EQ(c.kiv_lines.size(), asm_lines.size());
  SourceMap map(source, c.kiv_lines);

  std::vector<int> seen(9, 0);  // asm lines per source line
  std::vector<int> stores;
  bool in_data = false;
  for (size_t i = 0; i < asm_lines.size(); ++i) {
    const std::string& text = asm_lines[i];
    const int line = map.kiv_line(static_cast<int>(i + 1));
    in_data = in_data || text == "; DATA";
    if (in_data || i < 5) {
      EXPECT_EQ(line, 0) << text;  // header and data belong to none
    }
    if (line > 0) ++seen[line];
    if (text == "  LD (var_x),A") stores.push_back(line);
    if (text == "  INC A") {
      EXPECT_EQ(line, 7);
    }
    if (text == "  RET") {
      EXPECT_EQ(line, 8);
    }
  }
  EXPECT_EQ(stores, (std::vector<int>{3, 4}));
  EXPECT_EQ(seen, (std::vector<int>{0, seen[1], 1, seen[3], 1, 0, 1, 1, 1}));
  EXPECT_GE(seen[1], 1);  // the echo of the declaration
  EXPECT_GE(seen[3], 2);  // the echo and the store
  EXPECT_EQ(map.kiv_text(3), "x = 4");
  EXPECT_EQ(map.kiv_text(9), "");
  EXPECT_EQ(map.kiv_line(0), 0);
  EXPECT_EQ(map.kiv_line(10'000), 0);
}

}  // namespace
}  // namespace kiv::tool
