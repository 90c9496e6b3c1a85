#include "runtime/link_block.h"

#include <string>
#include <string_view>
#include <utility>

#include "runtime/block_template.h"

namespace kiv {

namespace {

// One block for every target; the values come from the target's LinkFacts.
// The send branch labels name the opposite of the bit they send.
constexpr std::string_view kLink[] = {
    // Start of receive.
    "",
    "sys_Rece_By:",
    "",
    "",
    "                ld    e,1       ; for the OR",
    "                ld    c,0       ; byte receive",
    "           ld    b,8       ; counter",
    "                ld    a,{release}",
    "                out   ({port}),a",
    // Wait for a bit.
    "sys_rb_w_Start:",
    "          in    a,({port}){read_shift}",
    "          and 3",
    "                cp  3",
    "                jr    nz,sys_rb_get_bit",
    "          {call sys_Test_Break}{wait_call_tail}",
    "                jr    sys_rb_w_Start",
    // Take a 1 bit.
    "sys_rb_get_bit:",
    "                cp    2",
    "                jr    z,sys_rb_receive_zero",
    "                ld    a,c",
    "                or    e",
    "                ld    c,a",
    "                ld    a,{pull0}",
    "                out   ({port}),a",
    "                jr    sys_rb_waitStop",
    "",
    // Take a 0 bit.
    "sys_rb_receive_zero:",
    "                ld    a,{pull1}",
    "                out   ({port}),a",
    // Wait for the sender to let go, then the next bit.
    "sys_rb_waitStop:",
    "                {call sys_Test_Break}",
    "          in    a,({port}){read_shift}",
    "          and   3",
    "                jr    z,sys_rb_waitStop",
    "                ld    a,{release_next}",
    "                out   ({port}),a",
    "                rl    e",
    "          djnz    sys_rb_w_Start",
    "                ld    a,c",
    // End of receive.
    "",
    "",
    "          ret",
    "",
    "",
    "",
    "",
    "",
    "",
    // Start of send.
    "sys_Send_By:",
    "",
    "          ld    b,8",
    "                ld    c,a ;byte to send",
    "                ld    a,{release}",
    "                out   ({port}),a",
    // Wait until both lines are released.
    "sys_w_setport3:",
    "          in    a,({port})",
    "          and 3",
    "                cp  3",
    "                jr    z,sys_calc_bit",
    "          {call sys_Test_Break}",
    "                jr    sys_w_setport3",
    // Put the bit on the lines.
    "sys_calc_bit:",
    "                ld    a,c",
    "          and   1",
    "          jr    z,sys_send_one",
    "sys_send_zero:",
    "          ld    a,{pull1}",
    "          out   ({port}),A",
    "                jr    sys_wait_setport",
    "sys_send_one:",
    "          ld    a,{pull0}",
    "          out   ({port}),A",
    // Wait for the acknowledgement, release, next bit.
    "sys_wait_setport:",
    "          {call sys_Test_Break}",
    "                in    a,({port})",
    "          and   3",
    "                jr    nz,sys_wait_setport",
    "          ld    a,{release}",
    "          out   ({port}),A",
    "          srl c",
    "          djnz sys_w_setport3",
    "",
    "          ret",
    // Break test.
    "",
    "sys_Test_Break:",
    "{read_key}",
    "  CP K_STO",
    "",
    "  RET NZ",
    "  POP HL",
    "  LD A,K_EXIT",
    "  RET",
};

std::string link_parameter(const Profile& p, std::string_view name) {
  const LinkFacts& l = p.link;
  for (const auto& [key, value] : {std::pair{"port", l.port}, {"release", l.release},
                                   {"release_next", l.release_next}, {"pull0", l.pull0},
                                   {"pull1", l.pull1}, {"read_shift", l.read_shift},
                                   {"wait_call_tail", l.wait_call_tail}, {"read_key", l.read_key}})
    if (name == key) return std::string(value);
  return common_parameter(p, name);
}

const BlockTemplate kBlocks(kLink, link_parameter);

}  // namespace

std::span<const std::string_view> link_block(Target target) { return kBlocks[target]; }

}  // namespace kiv
