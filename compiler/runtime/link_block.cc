#include "runtime/link_block.h"

#include <string_view>

#include "data_section.h"

namespace kiv {

namespace {

// The overrides count lines from 1, as the section comments of kLink do.
constexpr std::size_t line_no(std::size_t n) { return n - 1; }

// The TI-85 block: port 7, $C0 releases both lines, $D4 pulls line 0 and $E8
// line 1. The send branch labels name the opposite of the bit they send.
constexpr std::string_view kLink[] = {
    // Lines 1 to 9: start of receive.
    "",
    "sys_Rece_By:",
    "",
    "",
    "                ld    e,1       ; for the OR",
    "                ld    c,0       ; byte receive",
    "           ld    b,8       ; counter",
    "                ld    a,$C0",
    "                out   (7),a",
    // Lines 10 to 16: wait for a bit.
    "sys_rb_w_Start:",
    "          in    a,(7)",
    "          and 3",
    "                cp  3",
    "                jr    nz,sys_rb_get_bit",
    "          CALL_(sys_Test_Break)",
    "                jr    sys_rb_w_Start",
    // Lines 17 to 26: take a 1 bit.
    "sys_rb_get_bit:",
    "                cp    2",
    "                jr    z,sys_rb_receive_zero",
    "                ld    a,c",
    "                or    e",
    "                ld    c,a",
    "                ld    a,$D4",
    "                out   (7),a",
    "                jr    sys_rb_waitStop",
    "",
    // Lines 27 to 29: take a 0 bit.
    "sys_rb_receive_zero:",
    "                ld    a,$E8",
    "                out   (7),a",
    // Lines 30 to 39: wait for the sender to let go, then the next bit.
    "sys_rb_waitStop:",
    "                CALL_(sys_Test_Break)",
    "          in    a,(7)",
    "          and   3",
    "                jr    z,sys_rb_waitStop",
    "                ld    a,$c0",
    "                out   (7),a",
    "                rl    e",
    "          djnz    sys_rb_w_Start",
    "                ld    a,c",
    // Lines 40 to 48: end of receive.
    "",
    "",
    "          ret",
    "",
    "",
    "",
    "",
    "",
    "",
    // Lines 49 to 54: start of send.
    "sys_Send_By:",
    "",
    "          ld    b,8",
    "                ld    c,a ;byte to send",
    "                ld    a,$C0",
    "                out   (7),a",
    // Lines 55 to 61: wait until both lines are released.
    "sys_w_setport3:",
    "          in    a,(7)",
    "          and 3",
    "                cp  3",
    "                jr    z,sys_calc_bit",
    "          CALL_(sys_Test_Break)",
    "                jr    sys_w_setport3",
    // Lines 62 to 72: put the bit on the lines.
    "sys_calc_bit:",
    "                ld    a,c",
    "          and   1",
    "          jr    z,sys_send_one",
    "sys_send_zero:",
    "          ld    a,$E8",
    "          out   (7),A",
    "                jr    sys_wait_setport",
    "sys_send_one:",
    "          ld    a,$D4",
    "          out   (7),A",
    // Lines 73 to 83: wait for the acknowledgement, release, next bit.
    "sys_wait_setport:",
    "          CALL_(sys_Test_Break)",
    "                in    a,(7)",
    "          and   3",
    "                jr    nz,sys_wait_setport",
    "          ld    a,$C0",
    "          out   (7),A",
    "          srl c",
    "          djnz sys_w_setport3",
    "",
    "          ret",
    // Lines 84 to 92: break test.
    "",
    "sys_Test_Break:",
    "  LD A,($8001)",
    "  CP K_STO",
    "",
    "  RET NZ",
    "  POP HL",
    "  LD A,K_EXIT",
    "  RET",
};

constexpr Target kOshell = Target::TI82_OSHELL;
constexpr Target kAsh = Target::TI82_ASH;
constexpr Target kTi83 = Target::TI83;
constexpr Target kTi86 = Target::TI86;

// The TI-82 link port is port 0. The TI-83 port 0 pulls line 0 with bit 0 and
// line 1 with bit 1 of a write, while bit 4 selects a ROM page the system
// relies on and must stay 1: $1C releases both lines, $1D pulls line 0 and
// $1E line 1 (for $C0, $D4 and $E8). A read gives the lines in bits 0-1 and
// again in bits 2-3, so the receive side may shift its reads down by two.
// This port model is not verified on a calculator. The TI-83/86 call the
// break test directly and read the key through the system's key-scan call.
constexpr LineOverride kOverrides[] = {
    {line_no(8), {kTi83},
     "                ld    a,$C0",
     "                ld    a,$1C"},
    {line_no(9), {kOshell, kAsh, kTi83},
     "                out   (7),a",
     "                out   (0),a"},
    {line_no(11), {kOshell, kAsh},
     "          in    a,(7)",
     "          in    a,(0)"},
    {line_no(11), {kTi83},
     "          in    a,(7)",
     "          in    a,(0) \\ sra a\\ sra a"},
    {line_no(15), {kTi83},
     "          CALL_(sys_Test_Break)",
     "          CALL sys_Test_Break "},
    {line_no(15), {kTi86},
     "          CALL_(sys_Test_Break)",
     "          CALL sys_Test_Break"},
    {line_no(23), {kTi83},
     "                ld    a,$D4",
     "                ld    a,$1D"},
    {line_no(24), {kOshell, kAsh, kTi83},
     "                out   (7),a",
     "                out   (0),a"},
    {line_no(28), {kTi83},
     "                ld    a,$E8",
     "                ld    a,$1E"},
    {line_no(29), {kOshell, kAsh, kTi83},
     "                out   (7),a",
     "                out   (0),a"},
    {line_no(31), {kTi83, kTi86},
     "                CALL_(sys_Test_Break)",
     "                CALL sys_Test_Break"},
    {line_no(32), {kOshell, kAsh},
     "          in    a,(7)",
     "          in    a,(0)"},
    {line_no(32), {kTi83},
     "          in    a,(7)",
     "          in    a,(0) \\ sra a\\ sra a"},
    {line_no(35), {kTi83},
     "                ld    a,$c0",
     "                ld    a,$1C"},
    {line_no(36), {kOshell, kAsh, kTi83},
     "                out   (7),a",
     "                out   (0),a"},
    {line_no(53), {kTi83},
     "                ld    a,$C0",
     "                ld    a,$1C"},
    {line_no(54), {kOshell, kAsh, kTi83},
     "                out   (7),a",
     "                out   (0),a"},
    {line_no(56), {kOshell, kAsh, kTi83},
     "          in    a,(7)",
     "          in    a,(0)"},
    {line_no(60), {kTi83, kTi86},
     "          CALL_(sys_Test_Break)",
     "          CALL sys_Test_Break"},
    {line_no(67), {kTi83},
     "          ld    a,$E8",
     "          ld    a,$1E"},
    {line_no(68), {kOshell, kAsh, kTi83},
     "          out   (7),A",
     "          out   (0),A"},
    {line_no(71), {kTi83},
     "          ld    a,$D4",
     "          ld    a,$1D"},
    {line_no(72), {kOshell, kAsh, kTi83},
     "          out   (7),A",
     "          out   (0),A"},
    {line_no(74), {kTi83, kTi86},
     "          CALL_(sys_Test_Break)",
     "          CALL sys_Test_Break"},
    {line_no(75), {kOshell, kAsh, kTi83},
     "                in    a,(7)",
     "                in    a,(0)"},
    {line_no(78), {kTi83},
     "          ld    a,$C0",
     "          ld    a,$1C"},
    {line_no(79), {kOshell, kAsh, kTi83},
     "          out   (7),A",
     "          out   (0),A"},
    {line_no(86), {kTi83, kTi86},
     "  LD A,($8001)",
     "  CALL SYS_GETK"},
};

// The TI-86 keeps HL across its key-scan call.
constexpr LineInsert kInserts[] = {
    {line_no(86), {kTi86}, "  PUSH HL"},
    {line_no(87), {kTi86}, "  POP HL"},
};

const TargetBlocks kBlocks(kLink, kOverrides, kInserts);

}  // namespace

std::span<const std::string_view> link_block(Target target) { return kBlocks[target]; }

}  // namespace kiv
