#include "source_map.h"

#include <gtest/gtest.h>

#include "compile_step.h"

namespace kiv::tool {
namespace {

TEST(SourceMap, StatementsAndAssemblyLinesKeepTheirSourceLine) {
  // Assembly lines between statements, one the same as a line of the
  // statement before it, and an empty line the compiler drops.
  const std::string source =
      "byte x\n"        // 1
      "  LD A,3\n"      // 2
      "x = 4\n"         // 3
      "  LD (var_x),A\n"  // 4: also the last line of x = 4
      "\n"              // 5
      "  INC A\n"       // 6
      "  RET\n";        // 7
  const Compiled c = compile_kiv(Target::TI83, source, false, "prog");
  ASSERT_EQ(c.first_error(), nullptr);
  SourceMap map(source, c.asm_text);
  std::vector<std::string> asm_lines;
  size_t start = 0;
  for (size_t end; (end = c.asm_text.find('\n', start)) != std::string::npos; start = end + 1)
    asm_lines.push_back(c.asm_text.substr(start, end - start));

  std::vector<int> seen(8, 0);  // asm lines per source line
  std::vector<int> stores;
  bool in_data = false;
  for (size_t i = 0; i < asm_lines.size(); ++i) {
    const int line = map.kiv_line(static_cast<int>(i + 1));
    in_data = in_data || asm_lines[i] == "; DATA";
    if (in_data || i < 5) {
      EXPECT_EQ(line, 0) << asm_lines[i];  // header and data belong to none
    }
    if (line > 0) ++seen[line];
    if (asm_lines[i] == "  INC A") {
      EXPECT_EQ(line, 6);
    }
    if (asm_lines[i] == "  RET") {
      EXPECT_EQ(line, 7);
    }
    if (asm_lines[i] == "  LD A,3") {
      EXPECT_EQ(line, 2);
    }
    if (asm_lines[i].rfind("; line 3 :", 0) == 0) {
      EXPECT_EQ(line, 3);
    }
    if (asm_lines[i] == "  LD (var_x),A") stores.push_back(line);
  }
  EXPECT_EQ(stores, (std::vector<int>{3, 4}));
  EXPECT_EQ(seen[2], 1);
  EXPECT_EQ(seen[4], 1);
  EXPECT_GE(seen[3], 3);  // the echo and the store
  EXPECT_EQ(seen[5], 0);
  EXPECT_EQ(map.kiv_text(3), "x = 4");
  EXPECT_EQ(map.kiv_line(0), 0);
  EXPECT_EQ(map.kiv_line(10'000), 0);
}

}  // namespace
}  // namespace kiv::tool
