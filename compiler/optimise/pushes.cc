// Values saved on the stack within a straight run: what a PUSH saves is
// read only as far as its POP's registers are read after it, and a save
// whose value nothing changes in between, or that a free register can hold,
// needs no stack.
#include "optimise/optimiser.h"

namespace kiv::opt {

namespace {

// The registers of a pair's high and low halves as a PUSH or POP names it;
// AF's low half is the flags.
std::pair<uint32_t, uint32_t> halves(const Operand& o) {
  if (o.kind != Operand::Reg16) return {0, 0};
  switch (o.reg) {
    case kBC: return {rB, rC};
    case kDE: return {rD, rE};
    case kHL: return {rH, rL};
    case kAF: return {rA, kFlags};
    default: return {0, 0};
  }
}

}  // namespace

// The POP that takes what the PUSH at n saved: straight compiler code in
// between, whose own pushes and pops are balanced and that neither reads
// nor moves the stack pointer otherwise (known calls return where they
// were). -1 when there is none.
int Optimiser::matching_pop(int n, int& budget) const {
  int depth = 0;
  for (int m = nodes_[n].next; m >= 0; m = nodes_[m].next) {
    if (--budget <= 0) return -1;
    const Node& y = nodes_[m];
    if (y.kind != Kind::Code) return -1;
    if (!y.has_insn) {
      if (!y.label.empty() || !(is_comment_or_blank(y.text) || is_equate(y.text))) return -1;
      continue;
    }
    const Insn& in = y.insn;
    if (in.op == "PUSH") {
      ++depth;
      continue;
    }
    if (in.op == "POP") {
      if (depth == 0) return m;
      --depth;
      continue;
    }
    const bool known_call = in.flow == Flow::Call && in.known_call;
    if ((in.flow != Flow::Next && !known_call) || ((in.reads | in.writes) & rSP)) return -1;
  }
  return -1;
}

uint32_t Optimiser::push_reads(int n, int& budget) const {
  const Insn& in = nodes_[n].insn;
  const auto [high, low] = halves(in.a);
  if (!high) return in.reads;
  const int pop = matching_pop(n, budget);
  if (pop < 0) return in.reads;
  const auto [to_high, to_low] = halves(nodes_[pop].insn.a);
  if (!to_high) return in.reads;
  uint32_t reads = rSP;
  if (!dead_from(to_high, nodes_[pop].next, budget)) reads |= high;
  if (!dead_from(to_low, nodes_[pop].next, budget)) reads |= low;
  return reads;
}

// A PUSH and its POP of the same pair where nothing between changes the
// pair: both go; a PUSH and a POP of another pair next to each other: a
// copy. PUSH AF / POP AF whose flags nothing reads after: both go around
// code that leaves A alone; around code that leaves B or C alone the value
// waits there (LD C,A / LD A,C).
bool Optimiser::kept_pass() {
  bool changed = false;
  for (int n = head_; n >= 0; n = nodes_[n].next) {
    const Node& x = nodes_[n];
    if (x.kind != Kind::Code || !x.has_insn || x.insn.op != "PUSH") continue;
    const Operand pushed = x.insn.a;
    const auto [high, low] = halves(pushed);
    if (!high) continue;
    int budget = 200;
    const int pop = matching_pop(n, budget);
    if (pop < 0) continue;
    if (nodes_[pop].insn.a.text != pushed.text) {
      // PUSH DE / POP HL next to each other: a copy, or an exchange when
      // DE is read no more.
      const auto [to_high, to_low] = halves(nodes_[pop].insn.a);
      if (next_code(n) != pop || pushed.reg == kAF || !to_high || to_low == kFlags) continue;
      const bool exchange = (high | low | to_high | to_low) == (rD | rE | rH | rL) &&
                            dead_after(high | low, pop);
      const Operand& to = nodes_[pop].insn.a;
      const int before = x.prev;
      if (exchange) {
        replace(pop, {});
        replace(n, {"  EX DE,HL"});
      } else {
        const std::string_view from = kPairName[pushed.reg], into = kPairName[to.reg];
        replace(pop, {"  LD " + std::string(1, into[0]) + "," + std::string(1, from[0]),
                      "  LD " + std::string(1, into[1]) + "," + std::string(1, from[1])});
        replace(n, {});
      }
      changed = true;
      n = before >= 0 ? before : head_;
      if (n < 0) break;
      continue;
    }
    uint32_t touched = 0;  // what the lines between read and write
    uint32_t written = 0;
    for (int m = x.next; m != pop; m = nodes_[m].next)
      if (nodes_[m].has_insn) {
        touched |= nodes_[m].insn.reads | nodes_[m].insn.writes;
        written |= nodes_[m].insn.writes;
      }
    const bool untouched = !(written & (high | low));
    const bool flags_free = !untouched && pushed.reg == kAF && dead_after(kFlags, pop);
    // Nothing between changes the pair, or only the flags and nothing reads them.
    if (untouched || (flags_free && !(written & high))) {
      const int before = x.prev;
      replace(pop, {});
      replace(n, {});
      changed = true;
      n = before >= 0 ? before : head_;
      if (n < 0) break;
      continue;
    }
    if (!flags_free) continue;
    for (int r : {2, 1}) {  // C, B
      if ((touched & kReg8Bit[r]) || !dead_after(kReg8Bit[r], pop)) continue;
      const std::string name(kReg8Name[r]);
      replace(pop, {"  LD A," + name});
      replace(n, {"  LD " + name + ",A"});
      changed = true;
      break;
    }
  }
  return changed;
}

}  // namespace kiv::opt
