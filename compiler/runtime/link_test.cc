#include "runtime/link.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(LinkBlock, HoldsEachRoutineOnce) {
  for (Target t : kAllTargets) {
    const Lines b = block(t);
    EXPECT_EQ(b.front(), "");
    EXPECT_EQ(b.back(), "  RET");
    for (const char* label : {"sys_Rece_By:", "sys_Send_By:", "sys_Test_Break:"})
      EXPECT_EQ(std::count(b.begin(), b.end(), label), 1) << label;
  }
}

TEST(LinkStatements, CallLinesPerTargetAndTheBlockOnceAtTheFirstRequest) {
  struct Case {
    Target target;
    const char* send;
    const char* receive;
  };
  const Case cases[] = {
      {Target::TI85, "  CALL_(sys_Send_By);", "  CALL_(sys_Rece_By);"},
      {Target::TI82_OSHELL, "  CALL_(sys_Send_By);", "  CALL_(sys_Rece_By);"},
      {Target::TI82_ASH, "  CALL_(sys_Send_By);", "  CALL_(sys_Rece_By);"},
      {Target::TI83, "  CALL sys_Send_By", "  CALL sys_Rece_By;"},
      {Target::TI86, "  CALL sys_Send_By", "  CALL sys_Rece_By"},
  };
  for (const Case& c : cases) {
    const Target t = c.target;
    auto r = translate(t, "send_byte 65\nget_byte\nsend_byte $01");
    EXPECT_EQ(r.code, (Lines{"  LD A,65", c.send, c.receive, "  LD A,$01", c.send}));
    EXPECT_EQ(r.data, block(t));
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(translate(t, "get_byte\nget_byte").data, block(t));
  }
}

TEST(LinkStatements, GetByteInsideParenthesesPushesTheByte) {
  testing::Session s(Target::TI83);
  EXPECT_EQ(get_byte(s.st, false), Pushed::Byte);
  EXPECT_EQ(s.written(), (Lines{"  CALL sys_Rece_By;", "  LD L,A", "  PUSH HL"}));
  EXPECT_EQ(s.data(), block(Target::TI83));
  EXPECT_EQ(get_byte(s.st, true), Pushed::Byte);
  EXPECT_EQ(s.written().size(), 4u);
  EXPECT_EQ(s.data(), block(Target::TI83));  // still once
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
