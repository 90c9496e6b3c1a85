// The harness proven on hand-written programs in the emitted style: each
// stand-in routine, the shell relocation, and the failures a test must see.
#include <gtest/gtest.h>

#include "hand_written.h"
#include "harness.h"
#include "runtime/pixel_blocks.h"
#include "target_facts.h"

namespace e2e {
namespace {

std::string area(Profile p) { return facts(p).relocated ? "GRAPH_MEM" : "PLOTSSCREEN"; }

// The equates come before the code that uses them, and the RET keeps execution from running on
// into the data.
std::string program(Profile p, const std::string& equates, const std::string& code,
                    const std::string& data = "") {
  return header(p) + equates + code + "  RET\n; DATA\n" + data + "  .end\n";
}

class EveryProfile : public ::testing::TestWithParam<Profile> {};

INSTANTIATE_TEST_SUITE_P(HandWritten, EveryProfile, ::testing::ValuesIn(kAllProfiles),
                         [](const auto& info) { return profile_name(info.param); });

TEST_P(EveryProfile, CallsJumpsWordReadAndRelocatedString) {
  Profile p = GetParam();
  bool shell = facts(p).relocated;
  // x starts at 5 and add_two makes it 7; the jump must then skip the store of 99, so a final 7
  // proves both the call and the jump. The word $1234 travels from w to v through the pointer in
  // HL, and the string's label is relocated before it is printed.
  std::string code = "  LD A,5\n  LD (var_x),A\n" + call(p, "add_two") +
                     "  LD HL,$1234\n  LD (var_w),HL\n  LD HL,var_w\n" +
                     (shell ? "  CALL LD_HL_MHL\n" : "  CALL SYS_LDHLIND\n") +
                     "  LD (var_v),HL\n  LD HL,STR0\n" + relocate_hl(p) +
                     os_call(p, "D_ZT_STR", "SYS_PUTS") + jump(p, "done") +
                     "  LD A,99\n  LD (var_x),A\ndone:\n";
  std::string routine = "add_two:\n  LD A,(var_x)\n  ADD A,2\n  LD (var_x),A\n  RET\n";
  auto run = assemble_and_run(
      p, program(p,
                 "var_x  =  " + area(p) + " + 0\nvar_w  =  " + area(p) + " + 1\nvar_v  =  " +
                     area(p) + " + 3\n",
                 code, routine + "STR0:\n  .db \"Hi\",0\n"));
  EXPECT_EQ(run.byte("x"), 7);
  EXPECT_EQ(run.word("v"), 0x1234);
  EXPECT_EQ(run.transcript(), "Hi");
  EXPECT_EQ(run.text_line(0).substr(0, 3), "Hi ");
  EXPECT_EQ(run.address("STR0"), run.assembly().symbol("STR0")->value + layout(p).load);
  EXPECT_EQ(run.address("var_x"), layout(p).variable_area);
}

TEST_P(EveryProfile, DisplayRoutinesFollowTheCursor) {
  Profile p = GetParam();
  bool shell = facts(p).relocated;
  std::string text_cursor = shell ? "CURSOR_ROW" : "CURROW";
  std::string menu_cursor = shell ? "CURSOR_X" : "PENCOL";
  // The low byte of each cursor word comes first in memory: $0201 sets row 1, column 2, and $1005
  // sets x 5, y 16. Bit 3 of (IY+05) is set around the C only, which makes that one character
  // inverse.
  std::string code =
      "  LD HL,$0201\n  LD (" + text_cursor + "),HL\n  LD HL,1234\n  XOR A\n" +
      os_call(p, "D_HL_DECI", "SYS_DISPHL") + "  LD A,'A'\n" +
      os_call(p, "TX_CHARPUT", "SYS_PUTC") + "  LD A,'B'\n" +
      os_call(p, "TR_CHARPUT", "SYS_PUTMAP") + "  SET 3,(IY+05)\n  LD A,'C'\n" +
      os_call(p, "TX_CHARPUT", "SYS_PUTC") + "  RES 3,(IY+05)\n  LD HL,$1005\n  LD (" +
      menu_cursor + "),HL\n  LD A,'m'\n" + os_call(p, "M_CHARPUT", "SYS_VPUTMAP") +
      "  LD A,'n'\n" + os_call(p, "M_CHARPUT", "SYS_VPUTMAP");
  auto run = assemble_and_run(p, program(p, "", code));
  EXPECT_EQ(run.transcript(), " 1234ABCmn");
  // The number takes five columns from column 2, with a leading blank, and A lands on column 7. B
  // is drawn at column 8 without moving the cursor, so C replaces it there, although the
  // transcript keeps both.
  EXPECT_EQ(run.text_line(1).substr(0, 10), "   1234AC ");
  ASSERT_EQ(run.display_events().size(), 10u);
  // Events count from 0: five for the number, then A, B and C at 5, 6 and 7, and the two menu
  // characters at 8 and 9.
  EXPECT_TRUE(run.display_events()[7].inverse);
  EXPECT_FALSE(run.display_events()[6].inverse);
  const DisplayEvent& menu = run.display_events()[9];
  EXPECT_EQ(menu.kind, DisplayEvent::Kind::kMenu);
  EXPECT_EQ(menu.col, 5 + Display::kMenuCharWidth);
  EXPECT_EQ(menu.row, 16);
  EXPECT_EQ(run.mem(run.address(text_cursor) + 1), 9);  // the column moved on
}

TEST_P(EveryProfile, KeyScanWaitsThroughInterrupts) {
  Profile p = GetParam();
  std::string scan = facts(p).relocated ? "  CALL GET_KEY\n" : "  CALL SYS_GETK\n";
  // HALT needs interrupts on to wake up, and only the profiles without a shell turn them on here.
  // There is one scan per wake-up until a key other than 0 arrives.
  std::string code = std::string(facts(p).relocated ? "" : "  EI\n") + "sys_loop0:\n  HALT\n" +
                     scan + "  OR A\n  jr z,sys_loop0\n  LD (var_x),A\n" + scan +
                     "  LD (var_y),A\n";
  RunOptions keys;
  // Two empty scans go round the loop, the third stores 9 in x, and the fourth fills y.
  keys.keys = {0, 0, 0x09};
  auto run = assemble_and_run(
      p, program(p, "var_x  =  " + area(p) + " + 0\nvar_y  =  " + area(p) + " + 1\n", code),
      keys);
  EXPECT_EQ(run.byte("x"), 0x09);
  EXPECT_EQ(run.byte("y"), 0);  // the script has run out
}

TEST_P(EveryProfile, PixelRowZeroIsTheBottom) {
  Profile p = GetParam();
  std::string code;
  // Mode 1 sets the pixel and mode 2 inverts it. Without a shell the mode is passed in D to one
  // system routine; under a shell it picks which routine to call.
  auto plot = [&](int x, int y, int mode) {
    std::string xy = "  LD B," + std::to_string(x) + "\n  LD C," + std::to_string(y) + "\n";
    if (!facts(p).relocated)
      return xy + "  LD D," + std::to_string(mode) + "\n  CALL sys_Ipoint\n";
    return xy + "  CALL_(" + std::string(mode == 1 ? "sys_PutPixel" : "sys_XorPixel") + ")\n";
  };
  // The last point is set and then inverted, so it must end up clear.
  code = plot(0, 0, 1) + plot(9, 5, 1) + plot(20, 63, 1) + plot(20, 63, 2);
  // The pixel routines the compilers append for the shell profiles.
  std::string data;
  for (const auto& block : {kiv::xor_pixel_block(), kiv::put_pixel_block()})
    for (std::string_view line : block) data += std::string(line) + "\n";
  auto run = assemble_and_run(p, program(p, "", code, facts(p).relocated ? data : ""));
  // Screen row is 63 - y, so (9, 5) shows up at row 58. The check that (0, 0) is clear catches a y
  // that was not flipped.
  EXPECT_TRUE(run.pixel(0, 63)) << run.screen_picture();
  EXPECT_TRUE(run.pixel(9, 58));
  EXPECT_FALSE(run.pixel(20, 0));
  EXPECT_FALSE(run.pixel(0, 0));
}

// Under a shell CALL_ must push nothing but its return address: the link
// break test pops it to leave its caller.
TEST(ShellCalls, BreakTestPopsItsCallersReturnAddress) {
  for (Profile p : shell_profiles()) {
    std::string code = call(p, "outer") + "  LD (var_x),A\n";
    // With the key held, the test drops the return into outer and its RET goes straight back to
    // the main code with K_EXIT in A. Otherwise RET NZ resumes outer, which loads 1. If CALL_ left
    // anything extra on the stack, POP HL would remove that instead and outer would resume in both
    // cases.
    std::string data = "outer:\n" + call(p, "sys_Test_Break") +
                       "  LD A,1\n  RET\n"
                       "sys_Test_Break:\n  LD A,($8001)\n  CP K_STO\n  RET NZ\n  POP HL\n"
                       "  LD A,K_EXIT\n  RET\n";
    std::string text = program(p, "var_x  =  GRAPH_MEM + 0\n", code, data);
    RunOptions sto;
    sto.held_key = 0x2A;  // K_STO of the stand-ins
    EXPECT_EQ(assemble_and_run(p, text, sto).byte("x"), 0x37) << profile_name(p);
    EXPECT_EQ(assemble_and_run(p, text).byte("x"), 1) << profile_name(p);
  }
}

TEST(ShellCalls, ConditionalJumpsTakeAndSkipTheirOperand) {
  Profile p = Profile::TI85;
  // XOR A sets the zero flag and INC A clears it, so each conditional jump is tried once with its
  // condition met and once without. A JUMP_(wrong) after each jump that must be taken catches one
  // that falls through.
  std::string code =
      "  XOR A\n  JUMP_NZ(wrong)\n  JUMP_Z(z_taken)\n  JUMP_(wrong)\n"
      "z_taken:\n  INC A\n  JUMP_Z(wrong)\n  JUMP_NZ(nz_taken)\n  JUMP_(wrong)\n"
      "nz_taken:\n  LD A,2\n  LD (var_x),A\n  RET\n"
      "wrong:\n  LD A,3\n  LD (var_x),A\n";
  EXPECT_EQ(assemble_and_run(p, program(p, "var_x  =  GRAPH_MEM + 0\n", code)).byte("x"), 2);
}

// One program and the piece of error text its run must produce; code is the body before the final
// RET and data follows it.
struct FailureCase {
  const char* name;
  Profile profile;
  const char* code;
  const char* data;
  const char* message;
};

// Unrelocated labels, hangs and stray writes must fail a test, not pass it.
TEST(Failures, AreReportedWithTheirCause) {
  // In the case of the value left behind, the final RET takes the pushed 0 as its address. In the
  // underflow case the POP takes the return address and the PUSH puts it back, so the final RET
  // would still work: the fault has to be raised at the POP itself.
  const FailureCase cases[] = {
      {"unrelocated string", Profile::TI85, "  LD HL,STR0\n  ROM_CALL(D_ZT_STR)\n",
       "STR0:\n  .db \"Hi\",0\n", "has no end"},
      {"unrelocated jump", Profile::TI82_ASH, "  JP done\ndone:\n", "", "execution left"},
      {"plain call under a shell", Profile::TI82_OSHELL, "  CALL sub\n", "sub:\n  RET\n",
       "execution left"},
      {"endless loop", Profile::TI83, "spin:\n  JR spin\n", "", "did not return within"},
      {"halt with interrupts off", Profile::TI86, "  DI\n  HALT\n", "", "interrupts off"},
      {"write to ROM", Profile::TI83, "  LD ($0100),A\n", "", "write to ROM"},
      {"value left on the stack", Profile::TI85, "  LD HL,0\n  PUSH HL\n", "",
       "execution left"},
      {"stack underflow", Profile::TI86, "  POP HL\n  PUSH HL\n", "", "stack underflow"},
      {"unknown trap", Profile::TI83, "  CALL $4080\n", "", "no emulated routine"},
  };
  for (const FailureCase& c : cases) {
    RunOptions quick;
    // A small budget ends the endless loop soon.
    quick.max_tstates = 200'000;
    auto run = run_assembly(assemble_only(c.profile, program(c.profile, "", c.code, c.data)),
                            quick);
    EXPECT_FALSE(run.ok()) << c.name;
    // A program that does not assemble is not ok either, so the message has to show that the
    // expected cause was met.
    EXPECT_NE(run.error().find(c.message), std::string::npos) << c.name << ": " << run.error();
  }
}

TEST(Assembly, Ti83ObjectAndIntelHexStartAtTheOrigin) {
  // The text mixes spellings the assembler must accept: statements joined by a backslash, a label
  // without a colon, mixed-case mnemonics, and quoted semicolons, quotes and backslashes that must
  // stay data.
  std::string text = program(Profile::TI83, "",
                             "  in    a,(0) \\ sra a\\ sra a\n  LD A,300\n  CALL sys_putc\n"
                             "  CALL SYS_PUTC\n",
                             "sys_ade\n   Ret\nchars:\n .db ';','\"','\\',\"a;b\",0\n");
  Assembly a = assemble_only(Profile::TI83, text);
  ASSERT_TRUE(a.ok) << a.messages;
  EXPECT_EQ(a.origin, 0x9327);
  // SET GRAPHDRAW,(IY+GRAPHFLAGS), then the link read and its two shifts.
  std::vector<uint8_t> start(a.image.begin(), a.image.begin() + 12);
  EXPECT_EQ(start, (std::vector<uint8_t>{0xFD, 0xCB, 0x03, 0xC6, 0xDB, 0x00, 0xCB, 0x2F, 0xCB,
                                          0x2F, 0x3E, 44}));
  EXPECT_NE(a.messages.find("overflow"), std::string::npos);  // 300 loads as 44
  // The record starts with its length of 16 bytes, the address $9327 and the type 00 for data.
  EXPECT_EQ(a.intel_hex.substr(0, 9), ":10932700");
  ASSERT_NE(a.symbol("sys_ade"), nullptr);
  // The symbol is an absolute address, so the origin is taken off to index the image.
  uint16_t chars = a.symbol("chars")->value - a.origin;
  // The explicit length keeps the closing zero byte, which a plain string literal would lose:
  // three characters, a;b and the zero make 7.
  EXPECT_EQ(std::string(a.image.begin() + chars, a.image.end()), std::string(";\"\\a;b\0", 7));

  // Both spellings of the character routine reach the same stand-in.
  auto run = run_assembly(a);
  EXPECT_TRUE(run.ok()) << run.error();
  // A still holds 44, or $2C, at both calls, so the same character is printed twice.
  EXPECT_EQ(run.transcript(), std::string("\x2c\x2c", 2));
}

}  // namespace
}  // namespace e2e
