// Addresses the code can know: an element at a constant index is the
// variable's address plus a number, which the assembler adds, and a load
// or store through HL at such an address takes the address itself. And
// values copied from where they are known rather than through a register.
#include <cctype>
#include <optional>

#include "optimise/optimiser.h"
#include "optimise/values.h"

namespace kiv::opt {

namespace {

// Offsets kept small: the sum stays within the program's 16-bit addresses.
constexpr int kMaxOffset = 4096;

bool reg8(const Operand& o, int r) { return o.kind == Operand::Reg8 && o.reg == r; }

// The address a pair holds when it is a symbol's (LD HL,sym), the symbol
// being one name or one name plus a number.
std::optional<std::string> symbol_in(const Knowledge& k, int high) {
  const std::string& h = k.reg[high];
  if (h.rfind("ih:", 0) != 0 || k.reg[high + 1] != "il:" + h.substr(3)) return std::nullopt;
  return h.substr(3);
}

// "name" or "name+n": the name and the number.
std::optional<std::pair<std::string, int>> split(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
  if (i == 0 || std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
  if (i == text.size()) return std::make_pair(text, 0);
  if (text[i] != '+' || i + 1 == text.size()) return std::nullopt;
  const std::string tail = text.substr(i + 1);
  if (tail.size() > 4 || tail.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::make_pair(text.substr(0, i), std::stoi(tail));
}

std::string plus(const std::string& name, int offset) {
  return offset == 0 ? name : name + "+" + std::to_string(offset);
}

}  // namespace

bool Optimiser::rewrite_address(int n, Knowledge& k) {
  const Insn& in = nodes_[n].insn;
  // ADD HL,DE of a symbol's address and a number (either way round).
  if (in.op == "ADD" && in.a.kind == Operand::Reg16 && in.a.reg == kHL &&
      in.b.kind == Operand::Reg16 && in.b.reg == kDE) {
    std::optional<std::string> sym = symbol_in(k, 3);
    std::optional<int> number = k.pair_value(5, 6);
    if (!sym) {
      sym = symbol_in(k, 5);
      number = k.pair_value(3, 4);
    }
    if (!sym || !number || *number >= kMaxOffset) return false;
    const auto parts = split(*sym);
    if (!parts || parts->second + *number >= kMaxOffset) return false;
    if (!dead_after(fC | fO, n)) return false;
    replace(n, {"  LD HL," + plus(parts->first, parts->second + *number)});
    return true;
  }
  // LD HL,var_x / INC HL: LD HL,var_x+1 (the first load is left to go).
  if ((in.op == "INC" || in.op == "DEC") && in.a.kind == Operand::Reg16 && in.a.reg == kHL) {
    int m = nodes_[n].prev;
    while (m >= 0 && !nodes_[m].has_insn && nodes_[m].kind == Kind::Code && nodes_[m].label.empty() &&
           is_comment_or_blank(nodes_[m].text))
      m = nodes_[m].prev;
    if (m < 0 || !nodes_[m].has_insn || nodes_[m].kind != Kind::Code) return false;
    const Insn& load = nodes_[m].insn;
    if (load.op != "LD" || load.a.kind != Operand::Reg16 || load.a.reg != kHL ||
        load.b.kind != Operand::Imm || load.b.value)
      return false;
    const std::optional<std::string> sym = symbol_in(k, 5);
    const auto parts = sym ? split(*sym) : std::nullopt;
    const int offset = parts ? parts->second + (in.op == "INC" ? 1 : -1) : -1;
    if (!parts || *sym != load.b.text || offset < 0 || offset >= kMaxOffset) return false;
    replace(n, {"  LD HL," + plus(parts->first, offset)});
    return true;
  }
  // LD (HL),A and LD A,(HL) at a known address, HL read no more.
  if (in.op == "LD" && ((in.a.kind == Operand::Ind && in.a.reg == kHL && reg8(in.b, 0)) ||
                        (reg8(in.a, 0) && in.b.kind == Operand::Ind && in.b.reg == kHL))) {
    const std::optional<std::string> sym = symbol_in(k, 5);
    if (sym && split(*sym) && dead_after(rH | rL, n)) {
      const bool store = in.a.kind == Operand::Ind;
      replace(n, {store ? "  LD (" + *sym + "),A" : "  LD A,(" + *sym + ")"});
      return true;
    }
  }
  // LD H,0 / LD D,H: LD D,0, the first load read no more (it is left to go).
  if (in.op == "LD" && in.a.kind == Operand::Reg8 && in.b.kind == Operand::Reg8 &&
      in.a.reg != in.b.reg && k.value(in.b.reg)) {
    const int m = nodes_[n].prev;
    const bool loaded_just_before = m >= 0 && nodes_[m].kind == Kind::Code && nodes_[m].has_insn &&
                                    nodes_[m].insn.op == "LD" && reg8(nodes_[m].insn.a, in.b.reg) &&
                                    nodes_[m].insn.b.kind == Operand::Imm;
    if (loaded_just_before && dead_after(kReg8Bit[in.b.reg], n)) {
      replace(n, {"  LD " + in.a.text + "," + std::to_string(*k.value(in.b.reg))});
      return true;
    }
  }
  // LD A,C / LD (HL),A: LD (HL),C, A read no more (its load is left to go).
  if (in.op == "LD" && in.a.kind == Operand::Ind && in.a.reg == kHL && reg8(in.b, 0)) {
    for (int r : {2, 1, 3, 4})  // C B D E
      if (k.reg[r] == k.reg[0] && dead_after(rA, n)) {
        replace(n, {"  LD (HL)," + std::string(kReg8Name[r])});
        return true;
      }
  }
  // LD A,(sym) / LD H,0 / LD L,A, A read no more: LD HL,(sym) / LD H,0. The
  // byte after sym is read with it and cleared.
  if (in.op == "LD" && reg8(in.a, 6) && reg8(in.b, 0) && nodes_[n].label.empty()) {
    const int clear = nodes_[n].prev;
    const int load = clear >= 0 ? nodes_[clear].prev : -1;
    const auto plain = [&](int m) {
      return m >= 0 && nodes_[m].kind == Kind::Code && nodes_[m].has_insn && nodes_[m].label.empty() &&
             nodes_[m].insn.op == "LD";
    };
    if (plain(clear) && plain(load) && reg8(nodes_[clear].insn.a, 5) &&
        nodes_[clear].insn.b.kind == Operand::Imm && nodes_[clear].insn.b.value == 0 &&
        reg8(nodes_[load].insn.a, 0) && nodes_[load].insn.b.kind == Operand::Mem &&
        dead_after(rA, n)) {
      const std::string text = nodes_[load].insn.b.text;
      replace(n, {});
      replace(load, {"  LD HL," + text});
      // The lines before were followed with A loaded: L holds that byte
      // now, and A what it held before, which is not known here.
      k.reg[6] = k.reg[0];
      k.reg[0] = k.fresh();
      return true;
    }
  }
  return false;
}

}  // namespace kiv::opt
