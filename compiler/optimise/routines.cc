// Faster forms of the multiplication and division routines. Each keeps its
// routine's contract (the registers it reads, what it leaves in HL and DE,
// the carry of a zero divisor) and spends its rounds only on the bits that
// can matter: a factor or a divisor below 256 takes 8 cheap rounds instead
// of 15 or 16 dear ones.
#include <span>
#include <string_view>

#include "optimise/optimiser.h"

namespace kiv::opt {

namespace {

// HL := HL * DE; changes A, BC, DE and the flags. The factor that fits in a
// byte drives the rounds; two word factors take the shift-and-add over all
// of DE's bits.
constexpr std::string_view kFastMulemw[] = {
    "sys_mulemw:",
    "  LD A,D",
    "  OR A",
    "  JR Z,sys_MULB",
    "  LD A,H",
    "  OR A",
    "  JR NZ,sys_MULW",
    "  EX DE,HL",
    "sys_MULB:",
    "  LD A,E",
    "  EX DE,HL",
    "  LD HL,0",
    "  LD B,8",
    "sys_MLB:",
    "  ADD HL,HL",
    "  RLA",
    "  JR NC,sys_MLB1",
    "  ADD HL,DE",
    "sys_MLB1:",
    "  DJNZ sys_MLB",
    "  RET",
    "sys_MULW:",
    "  LD C,L",
    "  LD B,H",
    "  LD HL,0000",
    "  LD A,15",
    "sys_MLP:",
    "  SLA E",
    "  RL D",
    "  JR NC,sys_MLP1",
    "  ADD HL,BC",
    "sys_MLP1:",
    "  ADD HL,HL",
    "  DEC A",
    "  JR NZ,sys_MLP",
    "  OR D",
    "  RET P",
    "  ADD HL,BC",
    "  RET",
};

// HL := HL / DE, DE := HL mod DE; a zero divisor gives 0 in both, carry
// set, any other carry clear. A divisor below 256 divides with the
// remainder in A (8 rounds when the dividend is a byte, else 16); a larger
// one leaves a quotient below 256, which 8 rounds find from the remainder
// H already is.
constexpr std::string_view kFastDiv16[] = {
    "sys_DIV16:",
    "  LD A,D",
    "  OR E",
    "  JR NZ,sys_DIVIDE",
    "  LD H,A",
    "  LD L,A",
    "  LD D,A",
    "  SCF",
    "  RET",
    "sys_DIVIDE:",
    "  XOR A",
    "  OR D",
    "  JR NZ,sys_DIVW",
    "  LD B,16",
    "  OR H",
    "  JR NZ,sys_DIVB",
    "  LD H,L",
    "  LD L,A",
    "  LD B,8",
    "sys_DIVB:",
    "  XOR A",
    "sys_DVB:",
    "  ADD HL,HL",
    "  RLA",
    "  JR C,sys_DVB1",
    "  CP E",
    "  JR C,sys_DVB2",
    "sys_DVB1:",
    "  SUB E",
    "  INC L",
    "sys_DVB2:",
    "  DJNZ sys_DVB",
    "  LD E,A",
    "  OR A",
    "  RET",
    "sys_DIVW:",
    "  LD C,L",
    "  LD L,H",
    "  LD H,0",
    "  LD B,8",
    "sys_DVW:",
    "  SLA C",
    "  ADC HL,HL",
    "  JR C,sys_DVW1",
    "  SBC HL,DE",
    "  JR NC,sys_DVW2",
    "  ADD HL,DE",
    "  DJNZ sys_DVW",
    "  JR sys_DVW3",
    "sys_DVW1:",
    "  OR A",
    "  SBC HL,DE",
    "sys_DVW2:",
    "  INC C",
    "  DJNZ sys_DVW",
    "sys_DVW3:",
    "  EX DE,HL",
    "  LD H,0",
    "  LD L,C",
    "  OR A",
    "  RET",
};

struct Faster {
  Flag flag;
  std::span<const std::string_view> lines;
};
constexpr Faster kFaster[] = {
    {Flag::Mulemw, kFastMulemw},
    {Flag::Div16, kFastDiv16},
};

}  // namespace

void Optimiser::faster_routines() {
  std::vector<int> by_index(static_cast<std::size_t>(data_count_), -1);
  for (int n = head_; n >= 0; n = nodes_[n].next)
    if (nodes_[n].data_index >= 0) by_index[static_cast<std::size_t>(nodes_[n].data_index)] = n;
  for (const DataSection::Routine& block : blocks_) {
    const Faster* faster = nullptr;
    for (const Faster& f : kFaster)
      if (f.flag == block.flag) faster = &f;
    if (!faster) continue;
    std::vector<int> nodes;
    for (std::size_t i = block.first; i < block.first + block.count && i < by_index.size(); ++i)
      if (by_index[i] >= 0 && !nodes_[by_index[i]].removed) nodes.push_back(by_index[i]);
    // A routine left out (nothing calls it) stays out.
    if (nodes.size() != block.count) continue;
    int at = nodes.front();
    nodes_[at].text = std::string(faster->lines.front());
    for (std::size_t i = 1; i < faster->lines.size(); ++i)
      at = insert_after(at, std::string(faster->lines[i]));
    for (std::size_t i = 1; i < nodes.size(); ++i) remove(nodes[i]);
    ++rewrites_;
  }
}

}  // namespace kiv::opt
