#include "expr/mulemw.h"

#include <string_view>

#include "state.h"

namespace kiv {

namespace {

// Shift-and-add over DE's bits; changes A, BC, DE and the flags.
constexpr std::string_view kSysMulemw[] = {
    "sys_mulemw:", "  LD C,L",    "  LD B,H", "  LD HL,0000",      "  LD A,15",
    "sys_MLP:",    "  SLA E",     "  RL D",   "  JR NC, sys_MLP1", "  ADD HL,BC",
    "sys_MLP1:",   "  ADD HL,HL", "  DEC A",  "  JR NZ, sys_MLP",  "  OR D",
    "  RET P",     "  ADD HL,BC", "  RET",
};

}  // namespace

void append_mulemw(State& st) {
  st.data.append_once(Flag::Mulemw, kSysMulemw);
}

}  // namespace kiv
