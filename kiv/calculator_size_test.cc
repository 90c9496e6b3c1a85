/*
 * Checks the size figures from three sides: single lines whose byte count is known, the examples
 * run through compiler and assembler, and the verdicts on either side of the limits. The target
 * helper supplies the descriptions the verdict tests use.
 */
#include "calculator_size.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "assembler.h"
#include "compile_step.h"
#include "stand_ins.h"

namespace kiv::tool {
namespace {

// The static copy keeps the returned reference valid after the call. An unknown name throws, which
// fails the test instead of going on with a wrong target.
const TargetInfo& target(std::string_view name) {
  static std::vector<TargetInfo> all(all_targets().begin(), all_targets().end());
  for (const TargetInfo& t : all)
    if (t.name == name) return t;
  throw std::runtime_error("no target");
}

// The quoted "a;b,c" counts as one item though it holds five characters: the count may fall short
// of the code but must not exceed it.
TEST(CalculatorSize, TheBoundCountsWhatSurelyBecomesCode) {
  const struct {
    const char* line;
    std::size_t bytes;
  } cases[] = {
      {"  LD A,5", 1},
      {"label:  LD A,5 ; a comment", 1},
      {"  in a,(0) \\ sra a\\ sra a", 3},
      {"  .db 1,2,\"a;b,c\",4 ; four items", 4},
      {"  .dw a,b", 4},
      {"var_x  =  PLOTSSCREEN + 0", 0},
      {"MAX_X = 94", 0},
      {"sys_ade", 0},
      {"#include ti-83.h", 0},
      {"  .org $9327", 0},
      {"; CODE", 0},
      {"  LD A,';'", 1},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(code_bytes_of_line(c.line), c.bytes) << c.line;
}

// On every example and target the bound stays at or below the assembled size.
TEST(CalculatorSize, TheBoundIsNeverAboveTheAssembledCode) {
  // Counts the pairs compared, so the test cannot pass by having skipped them all.
  int checked = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(KIV_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() != ".kiv") continue;
    std::stringstream source;
    source << std::ifstream(entry.path()).rdbuf();
    for (const TargetInfo& t : all_targets()) {
      const Compiled c = compile_kiv(t.compiler, source.str(), false, "p");
      // An example that does not compile for a target is left out for that target.
      if (c.first_error()) continue;
      const as::Assembly a = as::assemble(c.asm_text, {emu::include_path(t.emulator), nullptr});
      ASSERT_TRUE(a.ok) << a.messages;
      EXPECT_EQ(c.code_bytes_at_least, code_bytes_at_least(c.asm_text));
      EXPECT_LE(c.code_bytes_at_least, a.image.size()) << entry.path() << " " << t.name;
      // A bound of zero would satisfy the comparison above while telling nothing.
      EXPECT_GT(c.code_bytes_at_least, 0u);
      ++checked;
    }
  }
  EXPECT_GE(checked, 12);
}

TEST(CalculatorSize, RefusedPastTheRoomWarnedNearItOrPastAnUnconfirmedFigure) {
  const TargetInfo& ti83 = target("ti83");
  // This is 8964: 17928 characters, 561 line ends, the tail of 8 and the copy make 27461, and one
  // byte more makes 27464.
  const std::size_t most = largest_code_that_fits(ti83);
  EXPECT_LE(bytes_needed(ti83, most), 27463u);
  EXPECT_GT(bytes_needed(ti83, most + 1), 27463u);
  // Two hex characters a byte, a line end each 16 bytes, End 0000 End, and the copy.
  EXPECT_EQ(bytes_needed(ti83, 32), 64u + 2 + 8 + 32);
  EXPECT_TRUE(judge_size(ti83, most + 1, bytes_needed(ti83, most + 1)).refused);
  const SizeVerdict near = judge_size(ti83, most, bytes_needed(ti83, most));
  EXPECT_FALSE(near.refused);
  EXPECT_NE(near.warning.find("leaving little for anything else"), std::string::npos);
  EXPECT_TRUE(judge_size(ti83, 100, bytes_needed(ti83, 100)).warning.empty());

  const TargetInfo& ti85 = target("ti85");
  EXPECT_EQ(largest_code_that_fits(ti85), 28280u);
  EXPECT_EQ(largest_code_that_fits(target("ti82-ash")), 29002u);

  // The TI-86's 9,400 bytes are not established: past them a warning only.
  const TargetInfo& ti86 = target("ti86");
  const SizeVerdict past = judge_size(ti86, 9500, 9500);
  EXPECT_FALSE(past.refused);
  EXPECT_NE(past.warning.find("(unconfirmed)"), std::string::npos) << past.warning;
  // 9000 is about 96 % of 9400, so the nearness warning applies and must carry the same mark.
  EXPECT_NE(judge_size(ti86, 9000, 9000).warning.find("(unconfirmed)"), std::string::npos);
  EXPECT_TRUE(judge_size(ti86, 70000, 70000).refused);  // no calculator file holds it
}

}  // namespace
}  // namespace kiv::tool
