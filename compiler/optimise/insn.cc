/*
 * Turns one line of Z80 assembly into a record of the registers, flags and memory it reads and
 * writes, its size, timing and flow, and turns such a record back into text. The entry point
 * strips the comment, cuts off the mnemonic, classifies up to two operands and passes them to a
 * parser chosen by mnemonic. A parser that returns true has filled in the effects; one that
 * returns false leaves the line opaque, with the defaults that read and write everything. A form
 * missing from the parsers therefore costs optimisation but not correctness. The only shared state
 * is constant tables.
 */
#include "optimise/insn.h"

#include <cctype>
#include <vector>

namespace kiv::opt {

// A quote of one kind is plain text inside the other, so LD A,';' keeps its semicolon and only a
// later one starts the comment. The result is a view into the caller's line and lives no longer
// than it.
std::string_view code_part(std::string_view line) {
  bool dq = false, sq = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"' && !sq) dq = !dq;
    else if (c == '\'' && !dq) sq = !sq;
    else if (c == ';' && !dq && !sq) return line.substr(0, i);
  }
  return line;
}

namespace {

std::string upper(std::string_view s) {
  std::string u(s);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // signed char above 127 would give.
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Splits at commas outside quotes and parentheses, so "A,(IX+1)" gives "A" and "(IX+1)". The
// pieces are views into the caller's text. Blank text gives no operands at all, which the parsers
// rely on when they test the operand count.
std::vector<std::string_view> split_operands(std::string_view s) {
  std::vector<std::string_view> out;
  if (trim(s).empty()) return out;
  int depth = 0;
  bool dq = false, sq = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"' && !sq) dq = !dq;
    else if (c == '\'' && !dq) sq = !sq;
    else if (dq || sq) continue;
    else if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (c == ',' && depth == 0) {
      out.push_back(trim(s.substr(start, i - start)));
      start = i + 1;
    }
  }
  // The last operand has no comma after it. For "A," this adds an empty second operand, so the
  // count is still two.
  out.push_back(trim(s.substr(start)));
  return out;
}

// Expects upper case. The index found in kPairName is used directly as a Pair value, so the table
// and the enum must keep the same order.
int pair_index(std::string_view u) {
  for (int i = 0; i < 7; ++i)
    if (u == kPairName[i]) return i;
  return -1;
}

bool is_condition(std::string_view u) {
  return u == "Z" || u == "NZ" || u == "C" || u == "NC" || u == "P" || u == "M" || u == "PE" ||
         u == "PO";
}

// A whole parenthesised operand: "(x)" with its parentheses matching.
bool wrapped(std::string_view s) {
  if (s.size() < 2 || s.front() != '(' || s.back() != ')') return false;
  int depth = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '(') ++depth;
    // Depth reaching zero before the last character means the first parenthesis closes early: in
    // "(a)+(b)" it happens at index 2 of 7, so the text is an expression and not a memory operand.
    if (s[i] == ')' && --depth == 0 && i + 1 != s.size()) return false;
  }
  return true;
}

// Tries the narrow readings first and falls back to an immediate, so an unknown symbol or
// expression ends up as Imm. Register and condition names are stored in upper case; Indexed, Mem
// and Imm keep their text as written, since symbols may depend on case.
Operand classify(std::string_view text, bool first_of_jump) {
  Operand o;
  o.text = std::string(text);
  const std::string u = upper(text);
  // C is both a register and a condition, so this test must come before the register lookup and
  // apply only to jumps: "JP C,x" gives Cond, "LD C,5" gives Reg8.
  if (first_of_jump && is_condition(u)) {
    o.kind = Operand::Cond;
    o.text = u;
    return o;
  }
  if (int r = reg8_index(u); r >= 0) {
    o.kind = Operand::Reg8;
    o.reg = r;
    o.text = u;
    return o;
  }
  if (int p = pair_index(u); p >= 0) {
    o.kind = Operand::Reg16;
    o.reg = p;
    o.text = u;
    return o;
  }
  if (wrapped(text)) {
    const std::string_view inner = trim(text.substr(1, text.size() - 2));
    const std::string ui = upper(inner);
    if (ui == "HL" || ui == "BC" || ui == "DE" || ui == "SP") {
      o.kind = Operand::Ind;
      o.reg = pair_index(ui);
      // Rebuilt from the trimmed name, so "( hl )" and "(HL)" end up as the same text.
      o.text = "(" + ui + ")";
      return o;
    }
    if (ui.rfind("IX", 0) == 0 || ui.rfind("IY", 0) == 0) {
      // Looking at the character after the name keeps a symbol such as IXTAB from being taken for
      // the index register; "(IXTAB)" goes on to become Mem.
      const char next = ui.size() > 2 ? ui[2] : '\0';
      if (next == '\0' || next == '+' || next == '-' || next == ' ') {
        o.kind = Operand::Indexed;
        o.reg = ui[1] == 'X' ? kIX : kIY;
        return o;
      }
    }
    o.kind = Operand::Mem;
    // Stays empty when the address is a symbol or an expression, so a Mem operand without a value
    // is at an address not known here.
    o.value = number_value(inner);
    return o;
  }
  o.kind = Operand::Imm;
  o.value = number_value(text);
  return o;
}

uint32_t pair_bits(int p) {
  switch (p) {
    case kBC: return rB | rC;
    case kDE: return rD | rE;
    case kHL: return rH | rL;
    case kSP: return rSP;
    case kIX: return rIX;
    case kIY: return rIY;
    // AF carries the flags, so PUSH AF counts as reading all three flag groups and POP AF as
    // writing them.
    case kAF: return rA | kFlags;
  }
  // An index outside the enum, such as the default -1, counts as touching everything, which is the
  // cautious answer.
  return kEverything;
}

// What an 8-bit source or target operand reads to find its place.
uint32_t address_reads(const Operand& o) {
  if (o.kind == Operand::Ind) return pair_bits(o.reg);
  if (o.kind == Operand::Indexed) return pair_bits(o.reg);
  // A Mem operand has a fixed address and needs no register. For Reg8 the callers add the
  // register's own bit themselves.
  return 0;
}

bool memory(const Operand& o) {
  return o.kind == Operand::Ind || o.kind == Operand::Indexed || o.kind == Operand::Mem;
}

// An 8-bit operand of an ALU instruction: register, (HL), (IX+d), number.
bool alu_operand(const Operand& o) {
  return o.kind == Operand::Reg8 || (o.kind == Operand::Ind && o.reg == kHL) ||
         o.kind == Operand::Indexed || o.kind == Operand::Imm;
}

// Call only after alu_operand has accepted the operand: whatever is left at the end is taken as
// Indexed, with a prefix, an opcode and a displacement byte. alu_tstates relies on the same check.
int alu_size(const Operand& o) {
  if (o.kind == Operand::Reg8 || o.kind == Operand::Ind) return 1;
  if (o.kind == Operand::Imm) return 2;
  return 3;
}
int alu_tstates(const Operand& o) {
  if (o.kind == Operand::Reg8) return 4;
  if (o.kind == Operand::Ind || o.kind == Operand::Imm) return 7;
  return 19;
}

// Replaces the read-and-write-everything defaults for an instruction that simply goes on to the
// next line. With no branch to take, both timings are the same. The mnemonic and operands are left
// untouched.
void known(Insn& in, uint32_t reads, uint32_t writes, bool mr, bool mw, int size, int t) {
  in.flow = Flow::Next;
  in.reads = reads;
  in.writes = writes;
  in.mem_read = mr;
  in.mem_write = mw;
  in.size = size;
  in.tstates = t;
  in.tstates_taken = t;
}

uint32_t cond_reads(std::string_view c) {
  if (c == "Z" || c == "NZ") return fZ;
  if (c == "C" || c == "NC") return fC;
  // The remaining conditions P, M, PE and PO test sign and parity, which share the third flag
  // group.
  return fO;
}

// Each branch is one addressing form with its encoding size and timing. Register index 0 is A, the
// only register that may be paired with (BC), (DE) or a fixed address. Combinations not listed
// return false and become opaque.
bool parse_ld(Insn& in) {
  const Operand& d = in.a;
  const Operand& s = in.b;
  using K = Operand;
  if (d.kind == K::Reg8 && s.kind == K::Reg8) {
    known(in, kReg8Bit[s.reg], kReg8Bit[d.reg], false, false, 1, 4);
  } else if (d.kind == K::Reg8 && s.kind == K::Imm) {
    known(in, 0, kReg8Bit[d.reg], false, false, 2, 7);
  } else if (d.kind == K::Reg8 && s.kind == K::Ind && (s.reg == kHL || d.reg == 0)) {
    // "LD A,(SP)" gets past the condition above because the target is A, but the Z80 has no such
    // instruction.
    if (s.reg == kSP) return false;
    known(in, pair_bits(s.reg), kReg8Bit[d.reg], true, false, 1, 7);
  } else if (s.kind == K::Reg8 && d.kind == K::Ind && (d.reg == kHL || s.reg == 0)) {
    if (d.reg == kSP) return false;
    known(in, pair_bits(d.reg) | kReg8Bit[s.reg], 0, false, true, 1, 7);
  } else if (d.kind == K::Ind && d.reg == kHL && s.kind == K::Imm) {
    known(in, rH | rL, 0, false, true, 2, 10);
  } else if (d.kind == K::Reg8 && s.kind == K::Indexed) {
    known(in, address_reads(s), kReg8Bit[d.reg], true, false, 3, 19);
  } else if (d.kind == K::Indexed && (s.kind == K::Reg8 || s.kind == K::Imm)) {
    known(in, address_reads(d) | (s.kind == K::Reg8 ? kReg8Bit[s.reg] : 0), 0, false, true,
          s.kind == K::Reg8 ? 3 : 4, 19);
  } else if (d.kind == K::Reg8 && d.reg == 0 && s.kind == K::Mem) {
    known(in, 0, rA, true, false, 3, 13);
  } else if (s.kind == K::Reg8 && s.reg == 0 && d.kind == K::Mem) {
    known(in, rA, 0, false, true, 3, 13);
  } else if (d.kind == K::Reg16 && d.reg != kAF && s.kind == K::Imm) {
    // IX and IY forms are the HL form behind a prefix byte, which adds one byte and 4 T-states: 3
    // and 10 become 4 and 14.
    const bool ix = d.reg == kIX || d.reg == kIY;
    known(in, 0, pair_bits(d.reg), false, false, ix ? 4 : 3, ix ? 14 : 10);
  } else if (d.kind == K::Reg16 && d.reg != kAF && s.kind == K::Mem) {
    // HL has a short encoding for a fixed address; the other pairs need a prefix byte, hence 4
    // bytes and 20 T-states instead of 3 and 16.
    const bool hl = d.reg == kHL;
    known(in, 0, pair_bits(d.reg), true, false, hl ? 3 : 4, hl ? 16 : 20);
  } else if (s.kind == K::Reg16 && s.reg != kAF && d.kind == K::Mem) {
    const bool hl = s.reg == kHL;
    known(in, pair_bits(s.reg), 0, false, true, hl ? 3 : 4, hl ? 16 : 20);
  } else if (d.kind == K::Reg16 && d.reg == kSP && s.kind == K::Reg16 && s.reg == kHL) {
    known(in, rH | rL, rSP, false, false, 1, 6);
  } else {
    return false;
  }
  return true;
}

// Brings both spellings to one shape, A in the first operand and the source in the second, so
// later code need not tell them apart. "SUB B" is therefore written back as "SUB A,B".
bool parse_alu(Insn& in) {
  const std::string& op = in.op;
  // "ADD A,x" and "SUB x" are both written; "SUB A,x" too.
  Operand x = in.a;
  if (in.b.kind != Operand::None) {
    if (!(in.a.kind == Operand::Reg8 && in.a.reg == 0)) return false;
    x = in.b;
  } else if (op == "ADD" || op == "ADC") {
    // ADD and ADC are accepted only with A spelled out; "ADD 5" becomes opaque.
    return false;
  }
  if (!alu_operand(x)) return false;
  in.a = Operand{Operand::Reg8, 0, "A", {}};
  in.b = x;
  // A counts as read for every operation, even for "XOR A", whose result does not depend on it.
  uint32_t reads = rA | (x.kind == Operand::Reg8 ? kReg8Bit[x.reg] : address_reads(x));
  if (op == "ADC" || op == "SBC") reads |= fC;
  // CP sets the flags as SUB does but leaves A alone, so a value in A is still usable after it.
  const uint32_t writes = op == "CP" ? kFlags : (rA | kFlags);
  known(in, reads, writes, memory(x), false, alu_size(x), alu_tstates(x));
  return true;
}

bool parse_one_operand(Insn& in, const std::vector<std::string_view>& ops) {
  const std::string& op = in.op;
  const Operand& x = in.a;
  using K = Operand;
  if (op == "INC" || op == "DEC") {
    if (ops.size() != 1) return false;
    // INC and DEC on a byte leave carry alone, so fC is missing from the writes here and in the
    // two memory forms. The 16-bit forms below change no flags at all.
    if (x.kind == K::Reg8) known(in, kReg8Bit[x.reg], kReg8Bit[x.reg] | fZ | fO, false, false, 1, 4);
    else if (x.kind == K::Ind && x.reg == kHL) known(in, rH | rL, fZ | fO, true, true, 1, 11);
    else if (x.kind == K::Indexed) known(in, address_reads(x), fZ | fO, true, true, 3, 23);
    else if (x.kind == K::Reg16 && x.reg != kAF) {
      const bool ix = x.reg == kIX || x.reg == kIY;
      known(in, pair_bits(x.reg), pair_bits(x.reg), false, false, ix ? 2 : 1, ix ? 10 : 6);
    } else return false;
    return true;
  }
  if (op == "SLA" || op == "SRA" || op == "SRL" || op == "RL" || op == "RR" || op == "RLC" ||
      op == "RRC") {
    if (ops.size() != 1) return false;
    // Only RL and RR shift the old carry into the operand. The other shifts and rotates set carry
    // without reading it.
    const uint32_t carry_in = (op == "RL" || op == "RR") ? uint32_t{fC} : 0u;
    if (x.kind == K::Reg8)
      known(in, kReg8Bit[x.reg] | carry_in, kReg8Bit[x.reg] | kFlags, false, false, 2, 8);
    else if (x.kind == K::Ind && x.reg == kHL)
      known(in, rH | rL | carry_in, kFlags, true, true, 2, 15);
    else return false;
    return true;
  }
  if (op == "PUSH" || op == "POP") {
    if (ops.size() != 1 || x.kind != K::Reg16 || x.reg == kSP) return false;
    const bool ix = x.reg == kIX || x.reg == kIY;
    // The stack pointer is both read and written either way. PUSH writes memory and POP reads it,
    // so neither may be moved freely past other memory accesses.
    if (op == "PUSH") known(in, pair_bits(x.reg) | rSP, rSP, false, true, ix ? 2 : 1, ix ? 15 : 11);
    else known(in, rSP, pair_bits(x.reg) | rSP, true, false, ix ? 2 : 1, ix ? 14 : 10);
    return true;
  }
  return false;
}

// The runtime routines whose use of registers the rules know: what each
// reads and what it may change. Any other call reads and changes everything.
struct RoutineUse {
  // Compared exactly with the call's target, including case.
  std::string_view name;
  // SP is not listed here; known_routine adds it to the reads.
  uint32_t reads, writes;
};
// A register missing from the writes is taken to survive the call: A is kept over sys_test_noteqw
// but not over sys_test_equalw. If a routine starts to use another register, its row must change
// with it, or values held across the call will be lost.
constexpr RoutineUse kRoutines[] = {
    {"sys_test_equalb", rA | rD, rL | kFlags},
    {"sys_test_greatb", rA | rD, rL | kFlags},
    {"sys_test_lessb", rA | rD, rL | kFlags},
    {"sys_test_equalw", rD | rE | rH | rL, rA | rL | kFlags},
    {"sys_test_greatw", rD | rE | rH | rL, rA | rL | kFlags},
    {"sys_test_lessw", rD | rE | rH | rL, rA | rL | kFlags},
    {"sys_test_noteqb", rA | rD, rL | kFlags},
    {"sys_test_lesseqb", rA | rD, rL | kFlags},
    {"sys_test_greateqb", rA | rD, rL | kFlags},
    {"sys_test_noteqw", rD | rE | rH | rL, rL | kFlags},
    {"sys_test_lesseqw", rD | rE | rH | rL, rL | kFlags},
    {"sys_test_greateqw", rD | rE | rH | rL, rL | kFlags},
    {"sys_mulemw", rD | rE | rH | rL, rA | rB | rC | rD | rE | rH | rL | kFlags},
    {"sys_DIV16", rD | rE | rH | rL, rA | rB | rC | rD | rE | rH | rL | kFlags},
    // The systems' HL = (HL): LD A,(HL) / INC HL / LD H,(HL) / LD L,A.
    {"LD_HL_MHL", rH | rL, rA | rH | rL | kFlags},
    {"SYS_LDHLIND", rH | rL, rA | rH | rL | kFlags},
};

// Narrows a call's effects when the target is in the table. With no match nothing is changed, and
// the call keeps the defaults that read and write everything.
void known_routine(Insn& in) {
  for (const RoutineUse& r : kRoutines)
    if (in.target == r.name) {
      in.known_call = true;
      in.reads = r.reads | rSP;
      in.writes = r.writes;
      in.mem_read = true;
      in.mem_write = false;
    }
}

// Handles the mnemonics that leave the straight line. It may fill in the condition or target
// before it returns false, so the caller must not use the record after a failure.
bool parse_control(Insn& in, const std::vector<std::string_view>& ops) {
  const std::string& op = in.op;
  if (op == "JP" || op == "JR" || op == "CALL") {
    std::string_view target;
    if (ops.size() == 2 && in.a.kind == Operand::Cond) {
      in.cond = in.a.text;
      target = ops[1];
    } else if (ops.size() == 1) {
      target = ops[0];
    } else {
      return false;
    }
    if (op == "JP" && (in.a.kind == Operand::Ind || in.a.kind == Operand::Indexed)) {
      // The destination is in a register, so there is no label to follow. Reads and writes keep
      // their cautious defaults.
      in.flow = Flow::Opaque;
      in.size = 1;
      in.tstates = in.tstates_taken = 4;
      return true;
    }
    in.target = std::string(trim(target));
    in.relative = op == "JR";
    if (op == "CALL") {
      // A conditional call is not modelled and becomes opaque.
      if (!in.cond.empty()) return false;
      in.flow = Flow::Call;
      in.size = 3;
      in.tstates = in.tstates_taken = 17;
      known_routine(in);
      return true;
    }
    // The Z80 has relative jumps only for the zero and carry conditions; sign and parity need JP.
    if (op == "JR" && !in.cond.empty() && in.cond != "Z" && in.cond != "NZ" && in.cond != "C" &&
        in.cond != "NC")
      return false;
    in.flow = in.cond.empty() ? Flow::Jump : Flow::CondJump;
    in.reads = in.cond.empty() ? 0 : cond_reads(in.cond);
    in.writes = 0;
    in.mem_read = in.mem_write = false;
    in.size = in.relative ? 2 : 3;
    if (in.relative) {
      // A relative jump costs 7 T-states when it falls through and 12 when taken, while JP below
      // costs 10 either way.
      in.tstates = in.cond.empty() ? 12 : 7;
      in.tstates_taken = 12;
    } else {
      in.tstates = in.tstates_taken = 10;
    }
    return true;
  }
  if (op == "DJNZ" && ops.size() == 1) {
    in.target = std::string(ops[0]);
    // The test is on B and not on a flag, so the condition stays empty. A CondJump without a
    // condition is a DJNZ, and code that inverts or rewrites conditions must leave it alone;
    // lower_jumps skips it because it is already relative.
    in.flow = Flow::CondJump;
    in.relative = true;
    in.reads = rB;
    in.writes = rB;
    in.mem_read = in.mem_write = false;
    in.size = 2;
    in.tstates = 8;
    in.tstates_taken = 13;
    return true;
  }
  if (op == "RET") {
    if (ops.size() > 1 || (ops.size() == 1 && in.a.kind != Operand::Cond)) return false;
    in.flow = Flow::Ret;
    // Only the flag tested is counted as read. Registers that carry results to the caller do not
    // show up here.
    in.reads = ops.empty() ? 0 : cond_reads(in.a.text);
    in.writes = 0;
    in.cond = ops.empty() ? "" : in.a.text;
    in.size = 1;
    // A conditional return costs 5 T-states when it falls through and 11 when taken; the plain one
    // always takes 10.
    in.tstates = ops.empty() ? 10 : 5;
    in.tstates_taken = ops.empty() ? 10 : 11;
    return true;
  }
  return false;
}

bool parse_plain(Insn& in, const std::vector<std::string_view>& ops) {
  const std::string& op = in.op;
  // parse_insn also sends two-operand lines with unlisted mnemonics here, and this turns them
  // down.
  if (!ops.empty()) return false;
  // RLA and RRA rotate through carry and so read it, while RLCA and RRCA only set it. None of the
  // four changes Z, so an earlier zero test survives them.
  if (op == "RLA" || op == "RRA") known(in, rA | fC, rA | fC | fO, false, false, 1, 4);
  else if (op == "RLCA" || op == "RRCA") known(in, rA, rA | fC | fO, false, false, 1, 4);
  else if (op == "CPL") known(in, rA, rA | fO, false, false, 1, 4);
  else if (op == "NEG") known(in, rA, rA | kFlags, false, false, 2, 8);
  else if (op == "SCF") known(in, 0, fC | fO, false, false, 1, 4);
  else if (op == "CCF") known(in, fC, fC | fO, false, false, 1, 4);
  else if (op == "NOP") known(in, 0, 0, false, false, 1, 4);
  else return false;
  return true;
}

// The shell forms: CALL_(x), JUMP_(x), JUMP_Z(x), JUMP_NZ(x), JUMP_C(x),
// JUMP_NC(x), ROM_CALL(x).
bool parse_macro(Insn& in, std::string_view body) {
  const std::size_t open = body.find('(');
  if (open == std::string_view::npos || body.back() != ')') return false;
  const std::string name = upper(trim(body.substr(0, open)));
  // Leaves out both parentheses: "CALL_(x)" has 8 characters with the opening one at 5, so 8 - 5 -
  // 2 = 1 character remains.
  const std::string_view arg = trim(body.substr(open + 1, body.size() - open - 2));
  in.op = name;
  in.macro = true;
  in.target = std::string(arg);
  in.size = 5;
  in.tstates = in.tstates_taken = 17;  // the CALL into the shell
  if (name == "CALL_" || name == "ROM_CALL") {
    in.flow = Flow::Call;
    // ROM_CALL is not looked up, so it always counts as reading and changing everything.
    if (name == "CALL_") known_routine(in);
    return true;
  }
  if (name == "JUMP_" || name == "JUMP_Z" || name == "JUMP_NZ" || name == "JUMP_C" ||
      name == "JUMP_NC") {
    // The condition is what follows the five characters of "JUMP_": "JUMP_NZ" gives "NZ", and
    // plain "JUMP_" gives none and is unconditional.
    in.cond = name.size() > 5 ? name.substr(5) : "";
    in.flow = in.cond.empty() ? Flow::Jump : Flow::CondJump;
    in.reads = in.cond.empty() ? 0 : cond_reads(in.cond);
    // The shell's routine keeps the registers and flags it is given.
    in.writes = 0;
    in.mem_read = in.mem_write = false;
    return true;
  }
  return false;
}

}  // namespace

int reg8_index(std::string_view name) {
  if (name.size() != 1) return -1;
  for (int i = 0; i < 7; ++i)
    if (std::toupper(static_cast<unsigned char>(name[0])) == kReg8Name[i][0]) return i;
  return -1;
}

// Accepts a single literal only; a sign, an operator or a symbol gives nothing. Callers can
// therefore treat a result as the exact value.
std::optional<int> number_value(std::string_view t) {
  t = trim(t);
  if (t.empty()) return std::nullopt;
  if (t.size() == 3 && t.front() == '\'' && t.back() == '\'') return static_cast<unsigned char>(t[1]);
  int base = 10;
  std::string_view digits = t;
  // Prefixes are tested before suffixes, so the final B of "$1B" stays a hex digit and the value
  // is 27.
  if (digits.front() == '$') {
    base = 16;
    digits.remove_prefix(1);
  } else if (digits.front() == '%') {
    base = 2;
    digits.remove_prefix(1);
  } else if (digits.size() > 1 && (digits.back() == 'h' || digits.back() == 'H')) {
    base = 16;
    digits.remove_suffix(1);
  } else if (digits.size() > 1 && (digits.back() == 'b' || digits.back() == 'B') &&
             digits.find_first_not_of("01", 0) == digits.size() - 1) {
    // Taken only if all digits before the b are 0 or 1, so "101b" is 5. "12b" stays decimal and is
    // refused below at its b.
    base = 2;
    digits.remove_suffix(1);
  } else if (digits.size() > 1 && (digits.back() == 'd' || digits.back() == 'D')) {
    digits.remove_suffix(1);
  }
  // Without a prefix the text must start with a digit, which separates numbers from symbols:
  // "0FFh" is 255 but "FFh" is a name.
  const bool prefixed = t.front() == '$' || t.front() == '%';
  if (digits.empty() || (!prefixed && !std::isdigit(static_cast<unsigned char>(t.front()))))
    return std::nullopt;
  long v = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    if (d >= base) return std::nullopt;
    v = v * base + d;
    // Checked after each digit, so a long run of digits cannot overflow v.
    if (v > 0xFFFFFF) return std::nullopt;
  }
  return static_cast<int>(v);
}

std::string_view label_of(std::string_view line) {
  if (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == ';') return {};
  std::string_view name = code_part(line);
  name = trim(name);
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  if (name.empty()) return {};
  // A space, colon or equals sign left inside the name means more than a label is on the line, so
  // "loop: INC A" and "size = 4" give nothing.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')) return {};
  if (std::isdigit(static_cast<unsigned char>(name[0]))) return {};
  return name;
}

std::optional<Insn> parse_insn(std::string_view line) {
  // Text in column one is a label or an equate. An empty result means no instruction, which
  // differs from an opaque one that must be assumed to do anything.
  if (line.empty() || (line[0] != ' ' && line[0] != '\t')) return std::nullopt;
  const std::string_view body = trim(code_part(line));
  if (body.empty()) return std::nullopt;
  Insn in;
  std::size_t end = 0;
  while (end < body.size() && body[end] != ' ' && body[end] != '\t' && body[end] != '(') ++end;
  // A parenthesis directly after the name marks a shell form. In "JP (HL)" the blank ends the name
  // first, so it takes the normal path.
  if (end < body.size() && body[end] == '(') {
    // parse_macro may have set fields before failing, so the record is reset to a fully opaque
    // one.
    if (!parse_macro(in, body)) in = Insn{};
    return in;
  }
  in.op = upper(body.substr(0, end));
  if (in.op.empty() || in.op[0] == '.' || in.op[0] == '#') {
    // A directive: .db, .dw and the like take room we do not count here.
    in.op.clear();
    return in;
  }
  const std::vector<std::string_view> ops = split_operands(body.substr(end));
  if (ops.size() > 2) return in;
  const bool jumpish = in.op == "JP" || in.op == "JR" || in.op == "CALL" || in.op == "RET";
  if (!ops.empty()) in.a = classify(ops[0], jumpish);
  if (ops.size() > 1) in.b = classify(ops[1], false);
  bool ok = false;
  const std::string& op = in.op;
  if (op == "LD") ok = ops.size() == 2 && parse_ld(in);
  else if (op == "ADD" && in.a.kind == Operand::Reg16) {
    // BC, DE, HL and SP come first in Pair, so the comparison shuts out IX, IY and AF. This form
    // leaves Z alone, unlike ADC and SBC on HL below, which set all flags.
    if (in.a.reg == kHL && in.b.kind == Operand::Reg16 && in.b.reg <= kSP) {
      known(in, rH | rL | pair_bits(in.b.reg), rH | rL | fC | fO, false, false, 1, 11);
      ok = true;
    }
  } else if ((op == "ADC" || op == "SBC") && in.a.kind == Operand::Reg16) {
    if (in.a.reg == kHL && in.b.kind == Operand::Reg16 && in.b.reg <= kSP) {
      known(in, rH | rL | pair_bits(in.b.reg) | fC, rH | rL | kFlags, false, false, 2, 15);
      ok = true;
    }
  } else if (op == "ADD" || op == "ADC" || op == "SUB" || op == "SBC" || op == "AND" ||
             op == "OR" || op == "XOR" || op == "CP") {
    ok = ops.size() >= 1 && parse_alu(in);
  } else if (op == "EX") {
    if (ops.size() == 2 && in.a.kind == Operand::Reg16 && in.a.reg == kDE &&
        in.b.kind == Operand::Reg16 && in.b.reg == kHL) {
      known(in, rD | rE | rH | rL, rD | rE | rH | rL, false, false, 1, 4);
      ok = true;
    }
  } else if (jumpish || op == "DJNZ") {
    ok = parse_control(in, ops);
  } else if (ops.size() == 1) {
    ok = parse_one_operand(in, ops);
  } else {
    ok = parse_plain(in, ops);
  }
  if (!ok) {
    // Starts from a fresh record because a failed parser may have left some fields set, as "CALL
    // Z,x" does with its condition and target. Only the mnemonic is kept.
    Insn opaque;
    opaque.op = in.op;
    return opaque;
  }
  return in;
}

// Writes from the fields and not from the original line, so spacing and case may differ. A line
// the parsers refused has lost its operands and cannot be rebuilt this way.
std::string insn_text(const Insn& in) {
  if (in.macro) return "  " + in.op + "(" + in.target + ")";
  std::string t = "  " + in.op;
  // Jumps and calls are written from the condition and target, so changes to those fields show up
  // in the text. RET goes the other way and takes its condition from the first operand.
  if (in.flow == Flow::Jump || in.flow == Flow::CondJump || in.flow == Flow::Call) {
    t += ' ';
    if (!in.cond.empty()) t += in.cond + ",";
    t += in.target;
    return t;
  }
  if (in.a.kind != Operand::None) t += " " + in.a.text;
  if (in.b.kind != Operand::None) t += "," + in.b.text;
  return t;
}

// The line must begin with a blank, as in "  JR NZ,x"; otherwise the result is an opaque record
// and not an error.
Insn make(std::string_view line) {
  std::optional<Insn> in = parse_insn(line);
  return in ? *in : Insn{};
}

}  // namespace kiv::opt
