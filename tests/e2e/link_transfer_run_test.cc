// send_byte and get_byte between two calculators on the simulated cable.
#include "harness.h"
#include "profile_test_util.h"
#include "target_facts.h"

namespace e2e {
namespace {

LinkedRun transfer(Profile p, int first, int second) {
  return compile_and_run_linked(
      p, "byte v\nv = " + std::to_string(first) + "\nsend_byte v\nsend_byte " +
             std::to_string(second) + "\n",
      p, "byte x\nbyte y\nx = (get_byte)\ny = (get_byte)\n");
}

class LinkTransfer : public ::testing::TestWithParam<Profile> {};
INSTANTIATE_TEST_SUITE_P(SendingOnes, LinkTransfer,
                         ::testing::ValuesIn(profiles_where(&TargetFacts::link_sends_ones)),
                         [](const auto& info) { return profile_name(info.param); });

TEST_P(LinkTransfer, BytesArriveInOrder) {
  LinkedRun r = transfer(GetParam(), 165, 1);
  EXPECT_EQ(r.second.byte("x"), 165);
  EXPECT_EQ(r.second.byte("y"), 1);
}

// What the TI-83 block's port values do on the calculator is unverified, and
// the compiler keeps them unchanged. On the simulated cable the block sends
// a 0 bit, but it acknowledges a 1 bit with $1C, its release value: the
// sender of a 1 bit then waits for ever, and the receiver takes the line
// still pulled for further 1 bits.
TEST(LinkTransferTi83, ZeroBitsArrive) {
  LinkedRun r = transfer(Profile::TI83, 0, 0);
  EXPECT_EQ(r.second.byte("x"), 0);
}

TEST(LinkTransferTi83, OneBitIsAcknowledgedWithTheReleaseValue) {
  Compilation sender = compile(Profile::TI83, "send_byte 165\n  RET\n");
  Compilation receiver =
      compile(Profile::TI83, "byte x\nbyte y\nx = (get_byte)\ny = (get_byte)\n  RET\n");
  ASSERT_TRUE(sender.ok && sender.errors.empty()) << sender.console;
  ASSERT_TRUE(receiver.ok && receiver.errors.empty()) << receiver.console;
  RunOptions short_wait;
  short_wait.max_tstates = 300'000;
  LinkedRun r = run_linked(assemble_only(Profile::TI83, sender.asm_text),
                           assemble_only(Profile::TI83, receiver.asm_text), short_wait, short_wait);
  EXPECT_FALSE(r.first.ok());
  EXPECT_NE(r.first.error().find("did not return"), std::string::npos) << r.first.error();
  ASSERT_TRUE(r.second.ok()) << r.second.error();
  EXPECT_EQ(r.second.byte("x"), 0xFF);
  EXPECT_EQ(r.second.byte("y"), 0xFF);
}

class LinkBreak : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(LinkBreak);

// With nobody at the other end, STO abandons the wait and get_byte yields
// K_EXIT.
TEST_P(LinkBreak, StoEndsAWaitWithoutPartner) {
  RunOptions sto;
  sto.held_key = 0x2A;  // K_STO of the stand-ins: read at $8001 under the shells
  sto.keys = {0x2A};    // and by the key scan on the TI-83 and TI-86
  auto run = compile_and_run(GetParam(), "byte x\nx = (get_byte)\n", sto);
  EXPECT_EQ(run.byte("x"), 0x37);
}

}  // namespace
}  // namespace e2e
