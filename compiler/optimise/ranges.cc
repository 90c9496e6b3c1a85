// Stores through a pointer that a counted loop bounds. In a straight loop
// that runs a known number of rounds (a byte counter from a constant,
// stepped by one and compared with a constant just before the jump back)
// and whose pointer variable enters holding a known address and grows by
// one a round, the pointer writes only the bytes [entry, entry + rounds - 1]
// (plus the store's fixed distance from the pointer). When those bytes miss
// the counter and the pointer themselves (so that, round by round, both
// keep counting as they should), the store forgets only what lies there.
#include <map>
#include <optional>
#include <vector>

#include "optimise/optimiser.h"
#include "optimise/values.h"

namespace kiv::opt {

namespace {

// A value as the entry value of a variable (its address text) plus a number.
using Sym = std::optional<std::pair<std::string, int>>;

Sym plus(Sym v, int d) {
  if (v) v->second += d;
  return v;
}

std::string inner(const Operand& o) { return o.text.substr(1, o.text.size() - 2); }

}  // namespace

std::unordered_map<int, Optimiser::Span> Optimiser::bounded_stores(int head, int end,
                                                                    const std::function<int(int)>& place,
                                                                    const Knowledge& entry) const {
  std::unordered_map<int, Span> none;
  const std::string& head_label = nodes_[head].label;
  if (head_label.empty()) return none;
  // The body once, from the head to the jump back, with what it does to the
  // variables it loads and stores; `hl_from`/`a_from`: the variable HL or A
  // holds at the top of each round, if any.
  struct Run {
    bool ok = false;
    std::map<std::string, Sym> mem;  // variables written: their value at the round's end
    std::map<std::string, int> width;
    std::vector<std::string> order;  // variables in the order met
    std::vector<std::pair<int, Sym>> stores;  // pointer stores: node, HL there
    Sym hl, a, compared;
    int limit = 0;
  };
  auto run = [&](Sym hl, Sym a) {
    Run r;
    r.hl = hl;
    r.a = a;
    auto use = [&](const std::string& addr, int w) {
      auto [it, added] = r.width.try_emplace(addr, w);
      if (added) r.order.push_back(addr);
      return it->second == w;
    };
    auto load = [&](const std::string& addr) -> Sym {
      auto it = r.mem.find(addr);
      return it != r.mem.end() ? it->second : Sym(std::make_pair(addr, 0));
    };
    int last = -1;
    for (int n = nodes_[head].next; n >= 0 && place(n) <= end; n = nodes_[n].next) {
      const Node& x = nodes_[n];
      if (x.kind != Kind::Code) return r;
      if (!x.has_insn) {
        if (!x.label.empty() || !(is_comment_or_blank(x.text) || is_equate(x.text))) return r;
        continue;
      }
      if (last >= 0 && nodes_[last].insn.flow != Flow::Next) return r;  // the jump back ends it
      const Insn& in = x.insn;
      const Operand &o1 = in.a, &o2 = in.b;
      last = n;
      if (in.flow == Flow::CondJump) {
        if (in.cond != "NZ" || in.target != head_label) return r;
        continue;
      }
      if (in.flow != Flow::Next) return r;
      if (in.op == "CP" && o1.kind == Operand::Reg8 && o1.reg == 0 && o2.kind == Operand::Imm && o2.value) {
        r.compared = r.a;
        r.limit = *o2.value & 0xFF;
        continue;
      }
      r.compared.reset();
      const bool ld = in.op == "LD";
      if (ld && o1.kind == Operand::Reg16 && o1.reg == kHL && o2.kind == Operand::Mem) {
        if (!use(inner(o2), 2)) return r;
        r.hl = load(inner(o2));
      } else if (ld && o1.kind == Operand::Reg8 && o1.reg == 0 && o2.kind == Operand::Mem) {
        if (!use(inner(o2), 1)) return r;
        r.a = load(inner(o2));
      } else if (ld && o1.kind == Operand::Mem && o2.kind == Operand::Reg16 && o2.reg == kHL) {
        if (!use(inner(o1), 2)) return r;
        r.mem[inner(o1)] = r.hl;
      } else if (ld && o1.kind == Operand::Mem && o2.kind == Operand::Reg8 && o2.reg == 0) {
        if (!use(inner(o1), 1)) return r;
        r.mem[inner(o1)] = r.a;
      } else if (ld && o1.kind == Operand::Ind && o1.reg == kHL &&
                 (o2.kind == Operand::Imm || o2.kind == Operand::Reg8)) {
        r.stores.push_back({n, r.hl});
      } else if ((in.op == "INC" || in.op == "DEC") && o1.kind == Operand::Reg16 && o1.reg == kHL) {
        r.hl = plus(r.hl, in.op == "INC" ? 1 : -1);
      } else if ((in.op == "INC" || in.op == "DEC") && o1.kind == Operand::Reg8 && o1.reg == 0) {
        r.a = plus(r.a, in.op == "INC" ? 1 : -1);
      } else {
        if (in.mem_write) return r;
        if (in.writes & (rH | rL)) r.hl.reset();
        if (in.writes & rA) r.a.reset();
      }
    }
    if (last < 0 || nodes_[last].insn.flow != Flow::CondJump) return r;
    // The compare must be the line before the jump back.
    int before = nodes_[last].prev;
    while (before >= 0 && !nodes_[before].has_insn) before = nodes_[before].prev;
    if (before < 0 || nodes_[before].insn.op != "CP" || !r.compared) return r;
    r.ok = true;
    return r;
  };
  // What the registers hold on entry: a variable whose value they hold, or
  // themselves ("#HL", "#A": the register's value at the top of the round).
  const Sym hl_self = std::make_pair(std::string("#HL"), 0), a_self = std::make_pair(std::string("#A"), 0);
  Sym hl_entry, a_entry;
  for (const auto& [addr, key] : entry.mem16)
    if (key.first == entry.reg[5] && key.second == entry.reg[6] && (!hl_entry || addr < hl_entry->first))
      hl_entry = std::make_pair(addr, 0);
  for (const auto& [addr, key] : entry.mem8)
    if (key == entry.reg[0] && (!a_entry || addr < a_entry->first)) a_entry = std::make_pair(addr, 0);
  // The value at the top of a round and its value at the end must differ
  // by one: a variable in memory, or the register itself.
  auto grows = [](const Run& r, const std::string& name, int width) {
    if (name == "#HL") return width == 2 && r.hl == Sym(std::make_pair(name, 1));
    if (name == "#A") return width == 1 && r.a == Sym(std::make_pair(name, 1));
    auto w = r.width.find(name);
    auto m = r.mem.find(name);
    return w != r.width.end() && w->second == width && m != r.mem.end() &&
           m->second == Sym(std::make_pair(name, 1));
  };
  auto spans_of = [&](const Run& r) {
    std::unordered_map<int, Span> spans;
    // The counter: a byte, one more each round, from a constant.
    const std::string& counter = r.compared->first;
    if (!grows(r, counter, 1)) return spans;
    std::optional<int> c0;
    if (counter == "#A") c0 = Knowledge::value_of(entry.reg[0]);
    else if (auto it = entry.mem8.find(counter); it != entry.mem8.end()) c0 = Knowledge::value_of(it->second);
    if (!c0) return spans;
    const int rounds = ((r.limit - *c0 - r.compared->second) & 0xFF) + 1;
    // Every variable the body names lies at a known place, apart from the others.
    std::vector<std::pair<Knowledge::Place, int>> vars;
    for (const std::string& v : r.order) {
      const Knowledge::Place p = entry.resolved(v);
      if (!p) return spans;
      for (const auto& [q, w] : vars)
        if (q->first != p->first || !(q->second + w <= p->second || p->second + r.width.at(v) <= q->second))
          return spans;
      vars.push_back({p, r.width.at(v)});
    }
    std::unordered_map<int, Span> found;
    for (const auto& [node, hl] : r.stores) {
      if (!hl || !grows(r, hl->first, 2)) return spans;
      std::pair<std::string, std::string> keys = {entry.reg[5], entry.reg[6]};
      if (hl->first != "#HL") {
        auto it = entry.mem16.find(hl->first);
        if (it == entry.mem16.end()) return spans;
        keys = it->second;
      }
      if (!keys.first.starts_with("ih:") || keys.second != "il:" + keys.first.substr(3)) return spans;
      const Knowledge::Place start = entry.resolved(keys.first.substr(3));
      if (!start) return spans;
      Span s{start->first, start->second + hl->second, start->second + hl->second + rounds - 1};
      // The counter and the pointer (every variable of the body) stay out of reach.
      for (const auto& [q, w] : vars)
        if (q->first != s.base || !(q->second + w <= s.lo || s.hi < q->second)) return spans;
      found.emplace(node, std::move(s));
    }
    return found;
  };
  for (const Sym& hl : {hl_entry, hl_self})
    for (const Sym& a : {a_entry, a_self}) {
      if (!hl || !a) continue;
      const Run r = run(hl, a);
      if (!r.ok || r.stores.empty()) continue;
      // A register taken to hold a variable at the top must hold it again
      // at the end of the round.
      auto keeps = [&](const Sym& start, const Sym& at_end) {
        if (start->first.starts_with("#")) return true;
        auto it = r.mem.find(start->first);
        return at_end == (it != r.mem.end() ? it->second : start);
      };
      if (!keeps(hl, r.hl) || !keeps(a, r.a)) continue;
      auto spans = spans_of(r);
      if (!spans.empty()) return spans;
    }
  return none;
}

}  // namespace kiv::opt
