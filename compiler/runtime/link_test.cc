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

// The call lines themselves are pinned by the golden corpus and run by the e2e link tests; here:
// each statement calls the block's own routine, the value to send is in A first, and the block
// comes once however often it is asked for.
TEST(LinkStatements, EachCallsItsRoutineAndTheBlockComesOnceAtTheFirstRequest) {
  const auto calls = [](const std::string& line, const char* routine) {
    return line.find("CALL") != std::string::npos && line.find(routine) != std::string::npos;
  };
  for (Target t : kAllTargets) {
    auto r = translate(t, "send_byte 65\nget_byte\nsend_byte $01");
    ASSERT_EQ(r.code.size(), 5u);
    EXPECT_EQ(r.code[0], "  LD A,65");
    EXPECT_TRUE(calls(r.code[1], "sys_Send_By")) << r.code[1];
    EXPECT_TRUE(calls(r.code[2], "sys_Rece_By")) << r.code[2];
    EXPECT_EQ(r.code[3], "  LD A,$01");
    EXPECT_EQ(r.code[4], r.code[1]);
    EXPECT_EQ(r.data, block(t));
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(translate(t, "get_byte\nget_byte").data, block(t));
  }
}

TEST(LinkStatements, GetByteInsideParenthesesPushesTheByte) {
  const std::string call = translate(Target::TI83, "get_byte").code.at(0);
  testing::Session s(Target::TI83);
  EXPECT_EQ(get_byte(s.st, false), Pushed::Byte);
  EXPECT_EQ(s.written(), (Lines{call, "  LD L,A", "  PUSH HL"}));
  EXPECT_EQ(s.data(), block(Target::TI83));
  EXPECT_EQ(get_byte(s.st, true), Pushed::Byte);
  EXPECT_EQ(s.written().size(), 4u);
  EXPECT_EQ(s.data(), block(Target::TI83));  // still once
}

// send_byte reports and returns before it loads its argument, so neither the load of 65 nor the
// block may appear.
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
