// The machine on hand-made objects: how a run ends, what a fault reports,
// and which program addresses run. Compiled programs are run in tests/e2e.
#include <gtest/gtest.h>

#include "display.h"
#include "link_cable.h"
#include "machine.h"
#include "stand_ins.h"

namespace kiv::emu {
namespace {

// A TI-83 object at its origin $9327.
as::Assembly ti83(std::vector<uint8_t> image) {
  as::Assembly a;
  a.ok = true;
  a.origin = 0x9327;
  a.image = std::move(image);
  return a;
}

RunOptions steps(uint64_t n) {
  RunOptions o;
  o.max_steps = n;
  return o;
}

TEST(Machine, HowARunEnds) {
  const struct {
    std::vector<uint8_t> image;
    RunOptions options;
    const char* fault;  // empty: the program returns
    uint16_t last;      // assembled address of the last instruction run
  } cases[] = {
      {{0x3E, 0x05, 0x32, 0x00, 0x88, 0xC9}, {}, "", 0x932C},        // LD A,5; LD ($8800),A; RET
      {{0x3E, 0x05, 0x32, 0x01, 0x10, 0xC9}, {}, "write to ROM at $1001 (the value 5)", 0x9329},
      {{0x18, 0xFE}, steps(50), "the program did not return within 50 steps", 0x9327},
      {{0xC3, 0x00, 0x70}, {}, "execution left the program: jump to $7000", 0x9327},
      {{0xE1, 0xE1, 0xC9}, {}, "stack underflow", 0x9327},
  };
  for (const auto& c : cases) {
    as::Assembly a = ti83(c.image);
    Machine m(a, Profile::TI83, c.options);
    m.run();
    SCOPED_TRACE(c.fault);
    EXPECT_EQ(m.returned(), std::string(c.fault).empty()) << m.failure();
    EXPECT_EQ(m.fault().substr(0, std::string(c.fault).size()), c.fault);
    uint16_t last = 0;
    ASSERT_TRUE(m.last_program_address(last));
    EXPECT_EQ(last, c.last);
  }
}

TEST(Machine, ObserverSeesEachProgramInstructionOnce) {
  // LD B,2; loop: DJNZ loop; RET
  as::Assembly a = ti83({0x06, 0x02, 0x10, 0xFE, 0xC9});
  Machine m(a, Profile::TI83, {});
  std::vector<uint16_t> seen;
  m.observe([&](uint16_t address) { seen.push_back(address); });
  m.run();
  EXPECT_TRUE(m.returned()) << m.failure();
  EXPECT_EQ(seen, (std::vector<uint16_t>{0x9327, 0x9329, 0x9329, 0x932B}));
}

TEST(Machine, CountsTheProgramsOwnTStatesApartFromSystemRoutines) {
  // LD B,2 (7); loop: DJNZ loop (13, then 8); CALL the key scan (17, then
  // the routine's estimate); RET (10).
  as::Assembly a = ti83({0x06, 0x02, 0x10, 0xFE, 0xCD, 0x14, 0x40, 0xC9});
  Machine m(a, Profile::TI83, {});
  m.run();
  ASSERT_TRUE(m.returned()) << m.failure();
  const RunStats& s = m.stats();
  EXPECT_EQ(s.program_tstates, 7u + 13u + 8u + 17u + 10u);
  EXPECT_EQ(s.system_calls, 1u);
  EXPECT_EQ(s.steps, 6u);
  EXPECT_EQ(s.program_tstates + s.system_tstates, m.tstates());
}

// ZShell's entry points as ti-85.h calls them: the dispatcher takes the
// index byte after its call, the helpers the .dw, added to PROGRAM_ADDR.
TEST(Machine, ZShellDispatcherAndHelpersReadWhatFollowsTheCall) {
  const std::string head = "#include ti-85.h\n  .org 0\n  .db \"t\",0\n";
  const std::string program = head +
      "  SCF\n  CALL_C(sub)\n  OR A\n  CALL_C(never)\n  LD HL,1234\n  ROM_CALL(D_HL_DECI)\n"
      "  XOR A\n  JUMP_NC(done)\n  LD A,99\n  LD (GRAPH_MEM+1),A\ndone:\n  RET\n"
      "sub:\n  LD A,1\n  LD (GRAPH_MEM),A\n  RET\nnever:\n  LD A,2\n  LD (GRAPH_MEM),A\n  RET\n";
  as::Assembly a = as::assemble(program, {include_path(Profile::TI85), nullptr});
  ASSERT_TRUE(a.ok) << a.messages;
  Machine m(a, Profile::TI85, {});
  m.run();
  ASSERT_TRUE(m.returned()) << m.failure();
  EXPECT_EQ(m.read(0x8641), 1);     // the call taken, the other not
  EXPECT_EQ(m.read(0x8642), 0xA5);  // the jump taken
  EXPECT_EQ(m.display().transcript(), " 1234");
  EXPECT_EQ(m.read_word(0x8C3C), 0x9000);  // PROGRAM_ADDR: where the string lies

  as::Assembly bad = as::assemble(head + "  ROM_CALL($55)\n  RET\n", {include_path(Profile::TI85), nullptr});
  ASSERT_TRUE(bad.ok) << bad.messages;
  Machine b(bad, Profile::TI85, {});
  b.run();
  EXPECT_EQ(b.fault(), "ROM_CALL of index $55, which has no emulated routine");
}

TEST(Display, TextWrapsAndScrollsAtTheBottom) {
  Display d(3, 2, 96);
  int row = 0, col = 0;
  for (char c : std::string("abcdefg")) d.text(c, row, col, false, true);
  EXPECT_EQ(d.line(0), "def");
  EXPECT_EQ(d.line(1), "g  ");
  EXPECT_EQ(d.transcript(), "abcdefg");
}

// However long a program shows text, the display keeps the screen, the
// last characters and the first events: its memory stays flat.
TEST(Display, KeepsABoundedTranscriptHoweverLongTheRun) {
  Display d(3, 2, 96);
  int row = 0, col = 0;
  const std::size_t shown = 5 * Display::kTranscriptKept + 7;
  for (std::size_t i = 0; i < shown; ++i)
    d.text(static_cast<char>('a' + i % 26), row, col, false, true);
  EXPECT_GE(d.transcript().size(), Display::kTranscriptKept);
  EXPECT_LT(d.transcript().capacity(), 4 * Display::kTranscriptKept);
  EXPECT_EQ(d.transcript_dropped() + d.transcript().size(), shown);
  EXPECT_EQ(d.transcript().back(), static_cast<char>('a' + (shown - 1) % 26));
  EXPECT_EQ(d.transcript().front(), static_cast<char>('a' + d.transcript_dropped() % 26));
  EXPECT_EQ(d.events().size(), Display::kEventsKept);
  EXPECT_EQ(d.events_dropped(), shown - Display::kEventsKept);
}

TEST(LinkCable, EitherEndHoldsALineLow) {
  LinkCable cable;
  EXPECT_EQ(cable.lines(), 3);
  cable.pull(0, 1);
  cable.pull(1, 2);
  EXPECT_EQ(cable.lines(), 0);
  cable.pull(0, 0);
  EXPECT_EQ(cable.lines(), 1);
}

}  // namespace
}  // namespace kiv::emu
