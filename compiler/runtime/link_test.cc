#include "runtime/link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "runtime/link_block.h"
#include "test_util.h"

namespace kiv {
namespace {

using testing::kAllTargets;
using testing::Lines;
using testing::translate;

Lines block(Target t) {
  const auto b = link_block(t);
  return Lines(b.begin(), b.end());
}

// Line numbers count from 1, as the block's section comments do.
const std::string& line(const Lines& block, std::size_t n) { return block.at(n - 1); }

TEST(LinkBlock, HasItsCountAndEachRoutineOnce) {
  const PerTarget<std::size_t> counts = {92, 92, 92, 92, 94};
  for (Target t : kAllTargets) {
    const Lines b = block(t);
    EXPECT_EQ(b.size(), counts[index_of(t)]);
    EXPECT_EQ(b.front(), "");
    EXPECT_EQ(b.back(), "  RET");
    for (const char* label : {"sys_Rece_By:", "sys_Send_By:", "sys_Test_Break:"})
      EXPECT_EQ(std::count(b.begin(), b.end(), label), 1) << label;
  }
}

// Each target differs from the TI-85 block on exactly its own lines.
TEST(LinkBlock, DiffersFromTheTi85BlockOnlyOnItsListedLines) {
  const std::set<std::size_t> ti82 = {9, 11, 24, 29, 32, 36, 54, 56, 68, 72, 75, 79};
  std::set<std::size_t> ti83 = ti82;
  ti83.insert({8, 15, 23, 28, 31, 35, 53, 60, 67, 71, 74, 78, 86});
  const std::set<std::size_t> ti86 = {15, 31, 60, 74, 86};
  const PerTarget<std::set<std::size_t>> listed = {{{}, ti82, ti82, ti83, ti86}};

  const Lines base = block(Target::TI85);
  for (Target t : kAllTargets) {
    Lines b = block(t);
    if (t == Target::TI86) {  // its two extra lines wrap the key-scan call
      ASSERT_EQ(line(b, 86), "  PUSH HL");
      ASSERT_EQ(line(b, 88), "  POP HL");
      b.erase(b.begin() + 87);
      b.erase(b.begin() + 85);
    }
    ASSERT_EQ(b.size(), base.size());
    std::set<std::size_t> differing;
    for (std::size_t n = 1; n <= b.size(); ++n)
      if (line(b, n) != line(base, n)) differing.insert(n);
    EXPECT_EQ(differing, listed[index_of(t)]) << index_of(t);
  }
}

struct BlockLineCase {
  Target target;
  std::size_t number;
  const char* text;
};

const BlockLineCase kLineCases[] = {
    {Target::TI85, 5, "                ld    e,1       ; for the OR"},
    {Target::TI85, 7, "           ld    b,8       ; counter"},
    {Target::TI85, 9, "                out   (7),a"},
    {Target::TI85, 35, "                ld    a,$c0"},
    {Target::TI85, 38, "          djnz    sys_rb_w_Start"},
    {Target::TI85, 52, "                ld    c,a ;byte to send"},
    {Target::TI85, 66, "sys_send_zero:"},
    {Target::TI85, 67, "          ld    a,$E8"},
    {Target::TI85, 86, "  LD A,($8001)"},
    {Target::TI85, 15, "          CALL_(sys_Test_Break)"},
    {Target::TI82_OSHELL, 9, "                out   (0),a"},
    {Target::TI82_OSHELL, 11, "          in    a,(0)"},
    {Target::TI82_ASH, 72, "          out   (0),A"},
    {Target::TI82_ASH, 75, "                in    a,(0)"},
    {Target::TI82_ASH, 15, "          CALL_(sys_Test_Break)"},
    {Target::TI83, 8, "                ld    a,$1C"},
    {Target::TI83, 11, "          in    a,(0) \\ sra a\\ sra a"},
    {Target::TI83, 32, "          in    a,(0) \\ sra a\\ sra a"},
    {Target::TI83, 56, "          in    a,(0)"},
    {Target::TI83, 75, "                in    a,(0)"},
    {Target::TI83, 15, "          CALL sys_Test_Break "},
    {Target::TI83, 31, "                CALL sys_Test_Break"},
    {Target::TI83, 23, "                ld    a,$1C"},
    {Target::TI83, 28, "                ld    a,$18"},
    {Target::TI83, 35, "                ld    a,$1C"},
    {Target::TI83, 67, "          ld    a,$18"},
    {Target::TI83, 71, "          ld    a,$14"},
    {Target::TI83, 78, "          ld    a,$1C"},
    {Target::TI83, 79, "          out   (0),A"},
    {Target::TI83, 86, "  CALL SYS_GETK"},
    {Target::TI86, 9, "                out   (7),a"},
    {Target::TI86, 15, "          CALL sys_Test_Break"},
    {Target::TI86, 74, "          CALL sys_Test_Break"},
    {Target::TI86, 87, "  CALL SYS_GETK"},
    {Target::TI86, 89, "  CP K_STO"},
    {Target::TI86, 94, "  RET"},
};

TEST(LinkBlock, TargetLines) {
  for (const BlockLineCase& c : kLineCases)
    EXPECT_EQ(line(block(c.target), c.number), c.text)
        << index_of(c.target) << " line " << c.number;
}

TEST(LinkStatements, CallLinesPerTargetAndTheBlockOnceAtTheFirstRequest) {
  const PerTarget<const char*> receive = {"  CALL_(sys_Rece_By);", "  CALL_(sys_Rece_By);",
                                          "  CALL_(sys_Rece_By);", "  CALL sys_Rece_By;",
                                          "  CALL sys_Rece_By"};
  const PerTarget<const char*> send = {"  CALL_(sys_Send_By);", "  CALL_(sys_Send_By);",
                                       "  CALL_(sys_Send_By);", "  CALL sys_Send_By",
                                       "  CALL sys_Send_By"};
  for (Target t : kAllTargets) {
    const std::size_t i = index_of(t);
    auto r = translate(t, "send_byte 65\nget_byte\nsend_byte $01");
    EXPECT_EQ(r.code, (Lines{"  LD A,65", send[i], receive[i], "  LD A,$01", send[i]}));
    EXPECT_EQ(r.data, block(t));
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(translate(t, "get_byte\nget_byte").data, block(t));
  }
}

TEST(LinkStatements, GetByteInsideParenthesesPushesTheByte) {
  testing::Session s(Target::TI83);
  EXPECT_EQ(get_byte(s.st, false), 'b');
  EXPECT_EQ(s.written(), (Lines{"  CALL sys_Rece_By;", "  LD L,A", "  PUSH HL"}));
  EXPECT_EQ(s.data(), block(Target::TI83));
  EXPECT_EQ(get_byte(s.st, true), 'b');
  EXPECT_EQ(s.written().size(), 4u);
  EXPECT_EQ(s.data().size(), 92u);
}

TEST(LinkStatements, SendByteInsideParenthesesIsRejectedWithoutTheBlock) {
  for (Target t : kAllTargets) {
    auto r = translate(t, "lda (send_byte 65)");
    EXPECT_EQ(r.console, "line 1, Error#5 - Instruction must be top statement.\n");
    EXPECT_TRUE(r.data.empty());
    EXPECT_EQ(std::count(r.code.begin(), r.code.end(), "  LD A,65"), 0);
  }
}

}  // namespace
}  // namespace kiv
