// send_byte and get_byte between two calculators on the simulated cable.
#include "hand_written.h"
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

class LinkTransfer : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(LinkTransfer);

TEST_P(LinkTransfer, BytesArriveInOrder) {
  LinkedRun r = transfer(GetParam(), 165, 1);
  EXPECT_EQ(r.second.byte("x"), 165);
  EXPECT_EQ(r.second.byte("y"), 1);
}

// The TI-83 port 0 keeps a ROM page bit in bit 4 of a write: the link block
// leaves it set, and a write that clears it stops the run.
TEST(LinkPortTi83, AWriteClearingTheRomPageBitFaults) {
  for (const char* value : {"$0C", "$00", "$03"}) {
    SCOPED_TRACE(value);
    RunResult run = run_assembly(assemble_only(
        Profile::TI83, header(Profile::TI83) + "  LD A," + value + "\n  OUT (0),A\n  RET\n"));
    EXPECT_FALSE(run.ok());
    EXPECT_NE(run.error().find("clears bit 4, the ROM page bit"), std::string::npos) << run.error();
  }
  EXPECT_TRUE(assemble_and_run(Profile::TI83, header(Profile::TI83) + "  LD A,$1C\n  OUT (0),A\n  RET\n").ok());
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
