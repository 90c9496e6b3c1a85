// The forward pass: follows what each straight run of compiler lines leaves
// in the registers and rewrites an instruction where that knowledge, and
// what the code after it still reads, allow a cheaper one.
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "optimise/optimiser.h"
#include "optimise/values.h"

namespace kiv::opt {

namespace {


std::string num(int v) { return std::to_string(v); }

bool reg8(const Operand& o, int r) { return o.kind == Operand::Reg8 && o.reg == r; }
bool pair(const Operand& o, int p) { return o.kind == Operand::Reg16 && o.reg == p; }

// The address expression of a memory operand "(expr)".
std::string address(const Operand& o) { return o.text.substr(1, o.text.size() - 2); }

// The 8-bit result of an ALU instruction on known values; nothing for CP.
std::optional<int> alu_result(const std::string& op, int a, int x, bool carry) {
  const int c = carry ? 1 : 0;
  if (op == "ADD") return (a + x) & 0xFF;
  if (op == "ADC") return (a + x + c) & 0xFF;
  if (op == "SUB") return (a - x) & 0xFF;
  if (op == "SBC") return (a - x - c) & 0xFF;
  if (op == "AND") return a & x;
  if (op == "OR") return a | x;
  if (op == "XOR") return a ^ x;
  return std::nullopt;
}

bool commutes(const std::string& op) {
  return op == "ADD" || op == "AND" || op == "OR" || op == "XOR";
}

std::optional<int> power_of_two(std::optional<int> v) {
  if (!v || *v <= 0) return std::nullopt;
  for (int n = 0; n < 16; ++n)
    if (*v == (1 << n)) return n;
  return std::nullopt;
}

int high_of(int p) { return p == kBC ? 1 : p == kDE ? 3 : 5; }

// What an instruction leaves behind, as far as the model follows it.
void step(Knowledge& k, const Insn& in) {
  const std::string& op = in.op;
  const Operand& a = in.a;
  const Operand& b = in.b;
  // A conditional jump changes no register (DJNZ goes on with B at 0).
  if (in.flow == Flow::CondJump) {
    if (in.op == "DJNZ") k.reg[1] = Knowledge::constant(0);
    return;
  }
  if (in.flow != Flow::Next) {
    k.forget();
    return;
  }
  // Saved before the generic part forgets what the instruction writes.
  const std::array<std::string, 7> before = k.reg;
  const bool carry_before = k.carry_clear;
  for (int r = 0; r < 7; ++r)
    if (in.writes & kReg8Bit[r]) k.reg[r] = k.fresh();
  if (in.writes & fC) k.carry_clear = false;
  // The saved words survive their own PUSH and POP; a store through a
  // pointer might reach them.
  const bool plain_store = op == "LD" && a.kind == Operand::Mem;
  if ((in.writes & rSP) && op != "PUSH" && op != "POP") k.stack.clear();
  if (in.mem_write && op != "PUSH" && !plain_store) k.forget_memory(), k.stack.clear();
  if (plain_store) k.store(address(a), b.kind == Operand::Reg16 ? 2 : 1);

  if (op == "LD") {
    if (a.kind == Operand::Reg8 && b.kind == Operand::Reg8) {
      k.reg[a.reg] = before[b.reg];
    } else if (a.kind == Operand::Reg8 && b.kind == Operand::Imm) {
      k.reg[a.reg] = b.value ? Knowledge::constant(*b.value) : "i8:" + b.text;
    } else if (reg8(a, 0) && b.kind == Operand::Mem) {
      k.reg[0] = k.load8(address(b));
    } else if (a.kind == Operand::Mem && reg8(b, 0)) {
      k.mem8[address(a)] = before[0];
    } else if (a.kind == Operand::Reg16 && a.reg <= kHL && b.kind == Operand::Imm) {
      const int h = high_of(a.reg);
      if (b.value) {
        k.reg[h] = Knowledge::constant(*b.value >> 8);
        k.reg[h + 1] = Knowledge::constant(*b.value);
      } else {
        k.reg[h] = "ih:" + b.text;
        k.reg[h + 1] = "il:" + b.text;
      }
    } else if (a.kind == Operand::Reg16 && a.reg <= kHL && b.kind == Operand::Mem) {
      const auto [hi, lo] = k.load16(address(b));
      k.reg[high_of(a.reg)] = hi;
      k.reg[high_of(a.reg) + 1] = lo;
    } else if (a.kind == Operand::Mem && b.kind == Operand::Reg16 && b.reg <= kHL) {
      const int h = high_of(b.reg);
      k.mem16[address(a)] = {before[h], before[h + 1]};
      k.mem8[address(a)] = before[h + 1];
    }
    return;
  }
  if (op == "EX") {
    k.reg[3] = before[5];
    k.reg[4] = before[6];
    k.reg[5] = before[3];
    k.reg[6] = before[4];
    return;
  }
  if (op == "PUSH" && a.reg <= kHL) {
    k.stack.push_back({before[high_of(a.reg)], before[high_of(a.reg) + 1]});
    return;
  }
  if (op == "PUSH") {
    k.stack.push_back({k.fresh(), k.fresh()});
    return;
  }
  if (op == "POP") {
    if (!k.stack.empty() && a.reg <= kHL) {
      k.reg[high_of(a.reg)] = k.stack.back().first;
      k.reg[high_of(a.reg) + 1] = k.stack.back().second;
    }
    if (!k.stack.empty()) k.stack.pop_back();
    return;
  }
  if (reg8(a, 0) && (b.kind == Operand::Reg8 || b.kind == Operand::Imm) &&
      (op == "ADD" || op == "ADC" || op == "SUB" || op == "SBC" || op == "AND" || op == "OR" ||
       op == "XOR" || op == "CP")) {
    std::optional<int> av = Knowledge::value_of(before[0]);
    std::optional<int> xv = b.kind == Operand::Reg8 ? Knowledge::value_of(before[b.reg]) : b.value;
    if (op != "CP" && av && xv && ((op != "ADC" && op != "SBC") || carry_before))
      k.reg[0] = Knowledge::constant(*alu_result(op, *av, *xv, false));
    if (op == "CP") k.reg[0] = before[0];
    if ((op == "XOR" || op == "SUB") && reg8(b, 0)) k.reg[0] = Knowledge::constant(0);
    if ((op == "OR" || op == "AND") && reg8(b, 0)) k.reg[0] = before[0];
    if (op == "AND" || op == "OR" || op == "XOR") k.carry_clear = true;
    return;
  }
  if ((op == "INC" || op == "DEC") && a.kind == Operand::Reg8) {
    if (auto v = Knowledge::value_of(before[a.reg]))
      k.reg[a.reg] = Knowledge::constant(*v + (op == "INC" ? 1 : -1));
    k.carry_clear = carry_before;
    return;
  }
  if ((op == "INC" || op == "DEC") && a.kind == Operand::Reg16 && a.reg <= kHL) {
    const int h = high_of(a.reg);
    auto hv = Knowledge::value_of(before[h]), lv = Knowledge::value_of(before[h + 1]);
    if (hv && lv) {
      const int v = ((*hv << 8 | *lv) + (op == "INC" ? 1 : -1)) & 0xFFFF;
      k.reg[h] = Knowledge::constant(v >> 8);
      k.reg[h + 1] = Knowledge::constant(v);
    }
    k.carry_clear = carry_before;
    return;
  }
  if ((op == "INC" || op == "DEC") && a.kind != Operand::Reg8) {
    k.carry_clear = carry_before;
    return;
  }
  if (op == "ADD" && pair(a, kHL) && b.reg <= kHL) {
    auto h1 = Knowledge::value_of(before[5]), l1 = Knowledge::value_of(before[6]);
    const int bh = high_of(b.reg);
    auto h2 = Knowledge::value_of(before[bh]), l2 = Knowledge::value_of(before[bh + 1]);
    if (h1 && l1 && h2 && l2) {
      const int v = ((*h1 << 8 | *l1) + (*h2 << 8 | *l2)) & 0xFFFF;
      k.reg[5] = Knowledge::constant(v >> 8);
      k.reg[6] = Knowledge::constant(v);
    }
    return;
  }
  if ((op == "SCF" || op == "CCF")) return;
}

}  // namespace

// ---------------------------------------------------------------- labels

namespace {

constexpr int kFlowRounds = 5;       // walks of a loop until what its labels know settles
constexpr int kRegionRestarts = 8;   // fresh walks of a loop after a rewrite in it
constexpr long kWalkBudget = 8;      // walks of the loops in a pass, in lines, per line of the code
constexpr int kNowhere = std::numeric_limits<int>::max();

using States = std::unordered_map<int, Knowledge>;

// Whether two sets of label states know the same.
bool same(const States& a, const States& b) {
  if (a.size() != b.size()) return false;
  for (const auto& [label, state] : a) {
    auto it = b.find(label);
    if (it == b.end() || it->second.canonical() != state.canonical()) return false;
  }
  return true;
}

// Each comparison routine as one compare, A (the right operand) with D (the
// left one) or HL with DE, and the condition on which the jump after it skips
// the block (the comparison is false).
struct TestForm {
  std::string_view kind;
  const char* first;
  const char* second;
  const char* cond;
};

constexpr TestForm kTestForms[] = {
    {"equalb", "  CP D", nullptr, "NZ"},
    {"noteqb", "  CP D", nullptr, "Z"},
    {"greatb", "  CP D", nullptr, "NC"},
    {"lessb", "  SCF", "  SBC A,D", "C"},      // A - D - 1 borrows when A <= D: when D < A is false
    {"lesseqb", "  CP D", nullptr, "C"},       // D <= A: no borrow from A - D
    {"greateqb", "  SCF", "  SBC A,D", "NC"},  // D >= A: A - D - 1 borrows
    {"equalw", "  OR A", "  SBC HL,DE", "NZ"},
    {"noteqw", "  OR A", "  SBC HL,DE", "Z"},
    {"greatw", "  OR A", "  SBC HL,DE", "NC"},
    {"lesseqw", "  OR A", "  SBC HL,DE", "C"},
    {"lessw", "  SCF", "  SBC HL,DE", "C"},
    {"greateqw", "  SCF", "  SBC HL,DE", "NC"},
};

const TestForm* test_form(std::string_view kind) {
  for (const TestForm& f : kTestForms)
    if (f.kind == kind) return &f;
  return nullptr;
}

void meet(States& states, int label, const Knowledge& s, int& counter) {
  auto [it, added] = states.try_emplace(label, s);
  if (!added) it->second = Knowledge::join(it->second, s, counter);
}

}  // namespace

// How the labels of the code are reached. A label of ours is joined (keeps
// what every path into it agrees on) when each line that names it, other than
// itself, is a jump the model knows; a label any other line names (a user
// line, a data line, an operand, a call) may be reached from where we cannot
// see, and knows nothing.
struct Optimiser::LabelFlow {
  std::unordered_map<int, int> position;  // a node's place in the code
  std::unordered_set<int> joined;
  std::unordered_map<int, int> last_back;  // a joined label: the place of its last jump from later
  std::unordered_map<int, int> jumps;      // a joined label: how many jumps go to it
  int counter = 0;                         // numbers the keys of joins
  long walked = 0;                         // lines walked in loops, against `budget`
  long budget = 0;                         // beyond it a loop is walked once, knowing nothing at its head
  // Within a loop's walk: what reaches its labels from later, as the last
  // walk found it (a label missing: nothing yet); none: knows nothing.
  const States* back = nullptr;
  States* back_out = nullptr;
  int place(int n, int current) const {
    auto it = position.find(n);
    return it == position.end() ? current : it->second;  // a line a rule inserted
  }
};

// What a walk carries from line to line.
struct Optimiser::Walk {
  Knowledge k;
  bool reachable = true;  // the line before falls through
  States ahead;           // labels further on: the join of the jumps to them so far
  int at = 0;             // the place of the line last walked
};

void Optimiser::find_arrivals(LabelFlow& f) const {
  std::unordered_map<std::string, int> label_at;
  std::unordered_set<std::string> open;
  int place = 0;
  for (int n = head_; n >= 0; n = nodes_[n].next) {
    f.position[n] = place++;
    const Node& x = nodes_[n];
    if (x.kind == Kind::Code && !x.has_insn && !x.label.empty())
      if (!label_at.emplace(x.label, n).second) open.insert(x.label);
  }
  for (int n = head_; n >= 0; n = nodes_[n].next) {
    const Node& x = nodes_[n];
    if (x.kind == Kind::Code && !x.has_insn && !x.label.empty()) continue;
    if (x.kind == Kind::Code && x.has_insn &&
        (x.insn.flow == Flow::Jump || x.insn.flow == Flow::CondJump)) {
      if (auto it = label_at.find(x.insn.target); it != label_at.end()) {
        ++f.jumps[it->second];
        if (f.position[it->second] <= f.position[n])
          f.last_back[it->second] = std::max(f.last_back[it->second], f.position[n]);
        continue;
      }
    }
    if (is_comment_or_blank(x.text)) continue;
    for_each_identifier(code_part(x.text), [&](std::string_view id) {
      if (label_at.count(std::string(id))) open.insert(std::string(id));
    });
  }
  for (const auto& [name, n] : label_at)
    if (!open.count(name)) f.joined.insert(n);
  for (auto it = f.last_back.begin(); it != f.last_back.end();)
    it = f.joined.count(it->first) ? std::next(it) : f.last_back.erase(it);
}

// The last place of a loop: its last jump back, or further where a label
// inside it is jumped back to from further on.
int Optimiser::region_end(const LabelFlow& f, int head) const {
  int end = f.last_back.at(head);
  for (int n = head; n >= 0 && f.place(n, 0) <= end; n = nodes_[n].next)
    if (auto it = f.last_back.find(n); it != f.last_back.end()) end = std::max(end, it->second);
  return end;
}

// Walks from node `from` up to place `stop`; returns the node it stopped
// at (-1 at the end). Outside a loop (`f.back_out` none) it stops at the head
// of a loop, which walk_region takes; `stop_on_rewrite`: it stops after the
// first rewrite (what the loop's labels know may no longer hold).
int Optimiser::walk(LabelFlow& f, Walk& w, int from, int stop, bool rewriting,
                    bool stop_on_rewrite, int& budget) {
  const bool in_loop = f.back_out != nullptr;
  for (int n = from; n >= 0; n = nodes_[n].next) {
    Node& x = nodes_[n];
    ++f.walked;
    w.at = f.place(n, w.at);
    if (w.at > stop) return n;
    Knowledge& k = w.k;
    if (x.kind != Kind::Code) {
      k.forget();
      w.reachable = true;
      continue;
    }
    if (!x.has_insn) {
      if (!x.label.empty()) {
        const bool looped = f.last_back.count(n) > 0;
        if (looped && !in_loop) return n;
        if (!f.joined.count(n) || (looped && !f.back)) {
          k.forget();
        } else {
          std::vector<const Knowledge*> parts;
          if (w.reachable) parts.push_back(&k);
          if (auto it = w.ahead.find(n); it != w.ahead.end()) parts.push_back(&it->second);
          if (looped)
            if (auto it = f.back->find(n); it != f.back->end()) parts.push_back(&it->second);
          if (parts.empty()) {
            k.forget();
          } else if (parts[0] != &k || parts.size() > 1) {
            Knowledge joined = *parts[0];
            for (std::size_t i = 1; i < parts.size(); ++i)
              joined = Knowledge::join(joined, *parts[i], f.counter);
            k = std::move(joined);
          }
          w.ahead.erase(n);
        }
        w.reachable = true;
      } else if (!is_comment_or_blank(x.text) && !is_equate(x.text)) {
        k.forget();
        w.reachable = true;
      }
      continue;
    }
    const int before = x.prev;
    if (rewriting && budget > 0 && rewrite(n, k)) {
      --budget;
      if (stop_on_rewrite) return -2;
      n = before;
      continue;
    }
    const Insn& in = nodes_[n].insn;
    if ((in.flow == Flow::Jump || in.flow == Flow::CondJump)) {
      const int t = label_node(in.target);
      if (t >= 0 && f.joined.count(t)) {
        Knowledge taken = k;
        if (in.op == "DJNZ") {
          const auto b = k.value(1);
          taken.reg[1] = b ? Knowledge::constant(*b - 1) : taken.fresh();
        }
        if (f.place(t, 0) > w.at) meet(w.ahead, t, taken, f.counter);
        else if (f.back_out) meet(*f.back_out, t, taken, f.counter);
      }
    }
    if (auto span = spans_.find(n);
        span != spans_.end() && in.op == "LD" && in.a.kind == Operand::Ind && in.a.reg == kHL)
      k.store_span(span->second.base, span->second.lo, span->second.hi);
    else
      step(k, in);
    if (in.flow == Flow::Jump || (in.flow == Flow::Ret && in.cond.empty())) w.reachable = false;
    else w.reachable = true;
  }
  return -1;
}

// A loop from its head: its labels' knowledge found by walks until it
// settles, then the walk that rewrites. After a rewrite inside, the loop is
// walked afresh (a few times, then with nothing known at its labels).
int Optimiser::walk_region(LabelFlow& f, Walk& w, int head, int& budget) {
  const int end = region_end(f, head);
  struct Clear {
    std::unordered_map<int, Span>& spans;
    ~Clear() { spans.clear(); }
  } clear{spans_};
  for (int restart = 0;; ++restart) {
    spans_.clear();
    if (w.reachable && !w.ahead.count(head) && f.jumps.count(head) && f.jumps.at(head) == 1)
      spans_ = bounded_stores(head, end, [&](int n) { return f.place(n, kNowhere); }, w.k);
    States back, found;
    bool settled = false;
    Walk dry;
    int after = -1;
    for (int round = 0; round < kFlowRounds && !settled && f.walked < f.budget; ++round) {
      dry = w;
      found.clear();
      f.back = &back;
      f.back_out = &found;
      after = walk(f, dry, head, end, false, false, budget);
      settled = round > 0 && same(found, back);
      back.swap(found);
    }
    if (sinking_) {
      States ignored;
      if (!settled) {
        dry = w;
        f.back = nullptr;
        f.back_out = &ignored;
        after = walk(f, dry, head, end, false, false, budget);
      }
      f.back = nullptr;
      f.back_out = nullptr;
      if (settled) sink_stores(f, head, end, after, dry);
      w = std::move(dry);
      return after;
    }
    Walk real = w;
    States ignored;
    f.back = settled ? &back : nullptr;
    f.back_out = &ignored;
    const bool again = settled && restart < kRegionRestarts && f.walked < f.budget;
    const int stopped = walk(f, real, head, end, true, again, budget);
    f.back = nullptr;
    f.back_out = nullptr;
    if (stopped == -2) continue;
    w = std::move(real);
    return stopped;
  }
}

// Stores of a loop moved to its exits: a variable the loop stores but never
// reads from memory, in a loop that calls nothing, holds no user line and
// no store or load through a pointer, is kept in its register round the
// loop and stored where the loop is left, from the register that the
// knowledge at every exit says holds it. `after`: the node the loop falls
// through to; `out`: the walk's knowledge there and at the labels ahead.
bool Optimiser::sink_stores(const LabelFlow& f, int head, int end, int after, const Walk& out) {
  struct Access {
    int node;
    std::string addr;
    int width;
    bool store;
  };
  std::vector<Access> accesses;
  std::vector<int> exit_labels;
  int last = -1;
  for (int n = head; n >= 0 && n != after; n = nodes_[n].next) {
    const Node& x = nodes_[n];
    last = n;
    if (x.kind != Kind::Code) return false;
    if (!x.has_insn) {
      if (!x.label.empty() ? !f.joined.count(n) : !(is_comment_or_blank(x.text) || is_equate(x.text)))
        return false;
      continue;
    }
    const Insn& in = x.insn;
    if (in.flow == Flow::Opaque || in.flow == Flow::Call || in.flow == Flow::Ret) return false;
    if (in.flow == Flow::Jump || in.flow == Flow::CondJump) {
      const int t = label_node(in.target);
      if (t < 0 || !f.joined.count(t)) return false;
      const int tp = f.place(t, 0);
      if (tp > end) {
        // Left by a jump: to a label only this jump reaches.
        int before = nodes_[t].prev;
        while (before >= 0 && !nodes_[before].has_insn && nodes_[before].kind == Kind::Code &&
               nodes_[before].label.empty() && is_comment_or_blank(nodes_[before].text))
          before = nodes_[before].prev;
        const bool falls_in = before < 0 || !nodes_[before].has_insn ||
                              !(nodes_[before].insn.flow == Flow::Jump ||
                                (nodes_[before].insn.flow == Flow::Ret && nodes_[before].insn.cond.empty()));
        const auto jumps = f.jumps.find(t);
        if (jumps == f.jumps.end() || jumps->second != 1 || falls_in || !out.ahead.count(t)) return false;
        exit_labels.push_back(t);
      } else if (tp < f.place(head, 0)) {
        return false;
      }
    }
    if (!in.mem_read && !in.mem_write) continue;
    if (in.op == "PUSH" || in.op == "POP") continue;  // the stack holds no variable
    if (in.op == "LD" && in.a.kind == Operand::Mem && (in.b.kind == Operand::Reg8 || in.b.kind == Operand::Reg16))
      accesses.push_back({n, address(in.a), in.b.kind == Operand::Reg16 ? 2 : 1, true});
    else if (in.op == "LD" && in.b.kind == Operand::Mem && (in.a.kind == Operand::Reg8 || in.a.kind == Operand::Reg16))
      accesses.push_back({n, address(in.b), in.a.kind == Operand::Reg16 ? 2 : 1, false});
    else if (!spans_.count(n))
      return false;  // through a pointer: any variable
  }
  if (last < 0) return false;
  std::vector<const Knowledge*> exits;
  const Flow last_flow = nodes_[last].insn.flow;
  const bool falls_out = !nodes_[last].has_insn || last_flow != Flow::Jump;
  if (falls_out) exits.push_back(&out.k);
  for (int t : exit_labels) exits.push_back(&out.ahead.at(t));
  if (exits.empty()) return false;

  // Which bytes the loop's loads and stores touch; one at a place we cannot
  // tell may touch any.
  Knowledge places;
  places.equates = &equates_;
  std::vector<Knowledge::Place> where;
  std::map<std::pair<std::string, int>, int> touched;
  for (const Access& a : accesses) {
    where.push_back(places.resolved(a.addr));
    if (!where.back()) return false;
    for (int i = 0; i < a.width; ++i) ++touched[{where.back()->first, where.back()->second + i}];
  }
  for (const auto& [n, s] : spans_)
    for (int i = s.lo; i <= s.hi; ++i) ++touched[{s.base, i}];
  bool changed = false;
  for (std::size_t i = 0; i < accesses.size(); ++i) {
    const Access& s = accesses[i];
    if (!s.store) continue;
    bool alone = true;
    for (int b = 0; b < s.width; ++b)
      if (touched[{where[i]->first, where[i]->second + b}] != 1) alone = false;
    if (!alone) continue;
    const Insn& in = nodes_[s.node].insn;
    bool held = true;
    for (const Knowledge* k : exits) {
      if (s.width == 1) {
        auto it = k->mem8.find(s.addr);
        held = held && it != k->mem8.end() && it->second == k->reg[in.b.reg];
      } else {
        auto it = k->mem16.find(s.addr);
        const int h = in.b.reg <= kHL ? high_of(in.b.reg) : -1;
        held = held && h >= 0 && it != k->mem16.end() && it->second.first == k->reg[h] &&
               it->second.second == k->reg[h + 1];
      }
    }
    if (!held) continue;
    const std::string text = nodes_[s.node].text;
    replace(s.node, {});
    if (falls_out) insert_after(last, text);
    for (int t : exit_labels) insert_after(t, text);
    changed = true;
  }
  return changed;
}

bool Optimiser::forward_pass(bool sinking) {
  sinking_ = sinking;
  const int before = rewrites_;
  LabelFlow f;
  find_arrivals(f);
  f.budget = kWalkBudget * static_cast<long>(f.position.size()) + 1000;
  Walk w;
  w.k.equates = &equates_;
  int budget = 8 * static_cast<int>(nodes_.size()) + 100;  // rewrites per pass, a guard
  const int start_budget = budget;
  for (int n = head_; n >= 0;) {
    n = walk(f, w, n, kNowhere, !sinking_, false, budget);
    if (n >= 0) n = walk_region(f, w, n, budget);
  }
  sinking_ = false;
  return budget != start_budget || rewrites_ != before;
}

// One rule that applies at node n, applied; whether one did.
bool Optimiser::rewrite(int n, Knowledge& k) {
  const Insn in = nodes_[n].insn;  // a copy: rules change the node
  const std::string& op = in.op;
  const Operand& a = in.a;
  const Operand& b = in.b;
  auto is = [&](int m, std::string_view o) { return m >= 0 && nodes_[m].insn.op == o; };
  if (rewrite_address(n, k)) return true;

  if (op == "LD") {
    // A load of what the register holds already.
    if (a.kind == Operand::Reg8 && b.kind == Operand::Reg8 && k.reg[a.reg] == k.reg[b.reg])
      return replace(n, {}), true;
    // A word plus a byte: LD D,H / LD E,L / [LD A,x] / LD H,0 / LD L,A /
    // ADD HL,DE adds the byte to HL where it is: LD E,A / LD D,0.
    if (reg8(a, 3) && reg8(b, 5)) {
      const int m1 = next_code(n);
      int m2 = m1 >= 0 ? next_code(m1) : -1;
      int x = -1;
      if (m2 >= 0 && !(is(m2, "LD") && reg8(nodes_[m2].insn.a, 5))) {
        const Insn& xi = nodes_[m2].insn;
        if (xi.flow != Flow::Next || (xi.reads & (rD | rE)) || (xi.writes & (rD | rE | rH | rL | rSP)))
          m2 = -1;
        else {
          x = m2;
          m2 = next_code(m2);
        }
      }
      const int m3 = m2 >= 0 ? next_code(m2) : -1;
      const int m4 = m3 >= 0 ? next_code(m3) : -1;
      if (is(m1, "LD") && reg8(nodes_[m1].insn.a, 4) && reg8(nodes_[m1].insn.b, 6) && is(m2, "LD") &&
          reg8(nodes_[m2].insn.a, 5) && nodes_[m2].insn.b.value == 0 && is(m3, "LD") &&
          reg8(nodes_[m3].insn.a, 6) && reg8(nodes_[m3].insn.b, 0) && is(m4, "ADD") &&
          pair(nodes_[m4].insn.a, kHL) && pair(nodes_[m4].insn.b, kDE) &&
          dead_after(rD | rE, m4, rD | rE)) {
        (void)x;
        replace(m3, {"  LD D,0"});
        replace(m2, {"  LD E,A"});
        replace(m1, {});
        replace(n, {});
        return true;
      }
    }
    // A constant stored through HL: stored as it is.
    if (a.kind == Operand::Ind && a.reg == kHL && b.kind == Operand::Reg8 && k.value(b.reg) &&
        dead_after(kReg8Bit[b.reg], n))
      return replace(n, {"  LD (HL)," + num(*k.value(b.reg))}), true;
    // A constant passed on through A: loaded where it goes, so that A's
    // load can go.
    if (a.kind == Operand::Reg8 && a.reg != 0 && reg8(b, 0) && k.value(0) && dead_after(rA, n))
      return replace(n, {"  LD " + a.text + "," + num(*k.value(0))}), true;
    if (a.kind == Operand::Reg8 && b.kind == Operand::Imm) {
      const std::string key = b.value ? Knowledge::constant(*b.value) : "i8:" + b.text;
      if (k.reg[a.reg] == key) return replace(n, {}), true;
      if (a.reg == 0 && b.value && (*b.value & 0xFF) == 0 && dead_after(kFlags, n))
        return replace(n, {"  XOR A"}), true;
      // A constant another register holds, and keeps for later: one byte
      // less (a register nothing reads any more is left to go).
      if (b.value)
        for (int r = 0; r < 7; ++r)
          if (r != a.reg && k.reg[r] == key && !dead_after(kReg8Bit[r], n))
            return replace(n, {"  LD " + a.text + "," + std::string(kReg8Name[r])}), true;
    }
    if (reg8(a, 0) && b.kind == Operand::Mem) {
      auto it = k.mem8.find(address(b));
      if (it != k.mem8.end()) {
        if (k.reg[0] == it->second) return replace(n, {}), true;
        for (int r = 1; r < 7; ++r)
          if (k.reg[r] == it->second)
            return replace(n, {"  LD A," + std::string(kReg8Name[r])}), true;
      }
    }
    if (a.kind == Operand::Reg16 && a.reg <= kHL && b.kind == Operand::Imm && b.value) {
      const int h = high_of(a.reg);
      if (k.reg[h] == Knowledge::constant(*b.value >> 8) &&
          k.reg[h + 1] == Knowledge::constant(*b.value))
        return replace(n, {}), true;
    }
    if (a.kind == Operand::Reg16 && a.reg <= kHL && b.kind == Operand::Mem) {
      auto it = k.mem16.find(address(b));
      const int h = high_of(a.reg);
      if (it != k.mem16.end() && k.reg[h] == it->second.first && k.reg[h + 1] == it->second.second)
        return replace(n, {}), true;
    }
    // LD A,(x) / INC A / LD (x),A: INC (HL) on the variable itself.
    if (reg8(a, 0) && b.kind == Operand::Mem) {
      const int m = next_code(n);
      const int s = m >= 0 ? next_code(m) : -1;
      if ((is(m, "INC") || is(m, "DEC")) && reg8(nodes_[m].insn.a, 0) && is(s, "LD") &&
          nodes_[s].insn.a.kind == Operand::Mem && nodes_[s].insn.a.text == b.text &&
          reg8(nodes_[s].insn.b, 0) && dead_after(rA | rH | rL, s, rA)) {
        const std::string step_op = nodes_[m].insn.op;
        replace(s, {});
        replace(m, {});
        replace(n, {"  LD HL," + address(b), "  " + step_op + " (HL)"});
        return true;
      }
    }
    return false;
  }

  const bool alu8 = reg8(a, 0) && (op == "ADD" || op == "ADC" || op == "SUB" || op == "SBC" ||
                                    op == "AND" || op == "OR" || op == "XOR" || op == "CP");
  if (alu8 && (b.kind == Operand::Reg8 || b.kind == Operand::Imm)) {
    const std::optional<int> av = k.value(0);
    const std::optional<int> xv = b.kind == Operand::Reg8 ? k.value(b.reg) : b.value;
    const bool with_carry = op == "ADC" || op == "SBC";
    // Constants folded.
    const bool zeroes = (op == "XOR" || op == "SUB") && reg8(b, 0);
    if (op != "CP" && !zeroes && av && xv && (!with_carry || k.carry_clear) && dead_after(kFlags, n)) {
      const int v = *alu_result(op, *av, *xv, false);
      return replace(n, {v == 0 ? "  XOR A" : "  LD A," + num(v)}), true;
    }
    // A carry known to be clear.
    if (with_carry && k.carry_clear) {
      const std::string plain = op == "ADC" ? "  ADD A," : "  SUB ";
      return replace(n, {plain + b.text}), true;
    }
    // A register operand that holds a constant no later line reads.
    if (b.kind == Operand::Reg8 && b.reg != 0 && xv && !av &&
        dead_after(kReg8Bit[b.reg], n, rD | rE)) {
      const std::string form = (op == "ADD" || op == "ADC" || op == "SBC") ? "  " + op + " A," : "  " + op + " ";
      return replace(n, {form + num(*xv)}), true;
    }
    // A constant in A and a value in a register: swapped, so that the
    // register's load can go.
    if (b.kind == Operand::Reg8 && b.reg != 0 && av && !xv) {
      const std::string form = op == "ADD" ? "  ADD A," : "  " + op + " ";
      // The same result and flags; the constant's own load then goes.
      if (commutes(op)) return replace(n, {"  LD A," + b.text, form + num(*av)}), true;
      if (op == "CP" && dead_after(rA | fC | fO, n, rA))
        return replace(n, {"  LD A," + b.text, "  CP " + num(*av)}), true;
    }
    // CP 0 sets Z and clears carry as OR A does, in one byte.
    if (op == "CP" && b.kind == Operand::Imm && b.value == 0 && dead_after(fO, n))
      return replace(n, {"  OR A"}), true;
    // OR A and AND A only set the flags.
    if ((op == "OR" || op == "AND") && reg8(b, 0) && dead_after(kFlags, n))
      return replace(n, {}), true;
    if (b.kind == Operand::Imm && xv) {
      const int v = *xv & 0xFF;
      // Steps of one.
      if ((op == "ADD" && v == 1) || (op == "SUB" && v == 255))
        if (dead_after(fC, n)) return replace(n, {"  INC A"}), true;
      if ((op == "SUB" && v == 1) || (op == "ADD" && v == 255))
        if (dead_after(fC, n)) return replace(n, {"  DEC A"}), true;
      if (((op == "ADD" || op == "SUB" || op == "OR" || op == "XOR") && v == 0) ||
          (op == "AND" && v == 255))
        if (dead_after(kFlags, n)) return replace(n, {}), true;
    }
    return false;
  }

  if ((op == "INC" || op == "DEC") && a.kind == Operand::Reg8) {
    if (auto v = k.value(a.reg); v && dead_after(fZ | fO, n))
      return replace(n, {"  LD " + a.text + "," + num((*v + (op == "INC" ? 1 : -1)) & 0xFF)}), true;
    // INC A / CP k: CP k-1 compares the same for equality.
    const int m = next_code(n);
    if (a.reg == 0 && is(m, "CP") && nodes_[m].insn.b.kind == Operand::Imm &&
        nodes_[m].insn.b.value && dead_after(rA | fC | fO, m, rA)) {
      const int v = (*nodes_[m].insn.b.value + (op == "INC" ? -1 : 1)) & 0xFF;
      replace(m, {"  CP " + num(v)});
      replace(n, {});
      return true;
    }
    return false;
  }

  if (op == "ADD" && pair(a, kHL) && b.kind == Operand::Reg16 && b.reg <= kHL) {
    const auto hl = k.pair_value(5, 6);
    const int bh = high_of(b.reg);
    const auto other = k.pair_value(bh, bh + 1);
    if (hl && other && dead_after(fC | fO, n))
      return replace(n, {"  LD HL," + num((*hl + *other) & 0xFFFF)}), true;
    // Adding 0 (an element at index 0).
    if (other == 0 && b.reg != kHL && dead_after(fC | fO, n)) return replace(n, {}), true;
    if (b.reg == kDE) {
      if (other && (*other == 1 || *other == 2) && dead_after(fC | fO, n))
        return replace(n, std::vector<std::string>(static_cast<std::size_t>(*other), "  INC HL")), true;
      if (hl && (*hl == 1 || *hl == 2) && dead_after(rD | rE | fC | fO, n)) {
        std::vector<std::string> lines = {"  EX DE,HL"};
        for (int i = 0; i < *hl; ++i) lines.push_back("  INC HL");
        return replace(n, lines), true;
      }
    }
    // A byte widened to HL and doubled, then narrowed: doubled in A.
    if (b.reg == kHL && k.value(5) == 0 && k.reg[6] == k.reg[0]) {
      std::vector<int> adds = {n};
      int m = next_code(n);
      while (m >= 0 && nodes_[m].insn.op == "ADD" && pair(nodes_[m].insn.a, kHL) &&
             pair(nodes_[m].insn.b, kHL)) {
        adds.push_back(m);
        m = next_code(m);
      }
      if (is(m, "LD") && reg8(nodes_[m].insn.a, 0) && reg8(nodes_[m].insn.b, 6) &&
          dead_after(rH | kFlags, m)) {
        replace(m, {"  LD L,A"});
        for (int add : adds) replace(add, {"  ADD A,A"});
        return true;
      }
    }
    return false;
  }

  if (op == "EX" && dead_after(rD | rE, n, rD | rE)) return replace(n, {"  LD H,D", "  LD L,E"}), true;

  if (in.flow == Flow::Call) return rewrite_call(n, k);
  return false;
}

// Calls of the runtime routines whose work a few instructions do here.
bool Optimiser::rewrite_call(int n, Knowledge& k) {
  const std::string& routine = nodes_[n].insn.target;
  auto is = [&](int m, std::string_view o) { return m >= 0 && nodes_[m].insn.op == o; };

  // The system's HL = (HL) on an address the code has just loaded: one
  // load. The routine leaves the low byte in A, a value nothing promises.
  if ((routine == "LD_HL_MHL" || routine == "SYS_LDHLIND") &&
      k.reg[5].rfind("ih:", 0) == 0 && k.reg[6] == "il:" + k.reg[5].substr(3) &&
      dead_after(rA, n, rA))
    return replace(n, {"  LD HL,(" + k.reg[5].substr(3) + ")"}), true;

  if (routine == "sys_DIV16" && rewrite_power_division(n, k)) return true;  // remainders.cc
  if (routine == "sys_mulemw" || routine == "sys_DIV16") {
    const uint32_t clobbered = rA | rB | rC | rD | rE | kFlags;
    const auto de = power_of_two(k.pair_value(3, 4));
    const auto hl = power_of_two(k.pair_value(5, 6));
    std::vector<std::string> lines;
    const auto de_value = k.pair_value(3, 4), hl_value = k.pair_value(5, 6);
    if (routine == "sys_mulemw" && de_value && hl_value) {
      // Both factors known (an element at constant indices).
      lines = {"  LD HL," + num((*de_value * *hl_value) & 0xFFFF)};
    } else if (routine == "sys_DIV16" && de_value && hl_value && *de_value != 0) {
      // HL the quotient, DE the remainder.
      lines = {"  LD HL," + num(*hl_value / *de_value), "  LD DE," + num(*hl_value % *de_value)};
    } else if (routine == "sys_mulemw" && de && *de <= 5) {
      lines.assign(static_cast<std::size_t>(*de), "  ADD HL,HL");
    } else if (routine == "sys_mulemw" && hl && *hl <= 5) {
      lines.push_back("  EX DE,HL");
      for (int i = 0; i < *hl; ++i) lines.push_back("  ADD HL,HL");
    } else if (routine == "sys_mulemw" && ((de_value && *de_value >= 3 && *de_value <= 15) ||
                                           (hl_value && *hl_value >= 3 && *hl_value <= 15))) {
      // A small constant factor: shifts and adds, the other factor kept in
      // DE (a row of a matrix).
      const int factor = de_value && *de_value >= 3 && *de_value <= 15 ? *de_value : *hl_value;
      if (factor == *de_value && de_value && *de_value >= 3 && *de_value <= 15)
        lines = {"  LD D,H", "  LD E,L"};
      else
        lines = {"  LD H,D", "  LD L,E"};
      int top = 3;
      while (!(factor >> top & 1)) --top;
      for (int bit = top - 1; bit >= 0; --bit) {
        lines.push_back("  ADD HL,HL");
        if (factor >> bit & 1) lines.push_back("  ADD HL,DE");
      }
    } else if (routine == "sys_DIV16" && de && *de <= 4) {
      for (int i = 0; i < *de; ++i) {
        lines.push_back("  SRL H");
        lines.push_back("  RR L");
      }
    } else {
      return false;
    }
    if (!dead_after(clobbered, n, clobbered)) return false;
    if (lines.empty()) return replace(n, {}), true;
    replace(n, lines);
    return true;
  }

  // CALL sys_test_x / LD A,L / CP 0 / JP Z,l: a compare and a branch.
  if (routine.rfind("sys_test_", 0) != 0) return false;
  const int m1 = next_code(n);
  const int m2 = m1 >= 0 ? next_code(m1) : -1;
  const int m3 = m2 >= 0 ? next_code(m2) : -1;
  if (!is(m1, "LD") || !reg8(nodes_[m1].insn.a, 0) || !reg8(nodes_[m1].insn.b, 6)) return false;
  const Insn& test = nodes_[m2 >= 0 ? m2 : n].insn;
  const bool tests_zero = m2 >= 0 && ((test.op == "CP" && test.b.value == 0) ||
                                      (test.op == "OR" && reg8(test.b, 0)));
  if (!tests_zero || m3 < 0 || nodes_[m3].insn.flow != Flow::CondJump || nodes_[m3].insn.cond != "Z")
    return false;
  const std::string target = nodes_[m3].insn.target;
  std::vector<std::string> lines;
  uint32_t changed = rA | rL | kFlags;
  std::string cond;
  const std::string kind = routine.substr(9);
  // A constant on either side: one compare with it (A holds the right
  // operand, D the left one).
  const std::optional<int> right = k.value(0), left = k.value(3);
  if (kind == "equalb" && right && !left) {
    lines = {"  LD A,D", "  CP " + num(*right)};
    cond = "NZ";
  } else if (kind == "equalb" && left) {
    lines = {"  CP " + num(*left)};
    cond = "NZ";
  } else if (kind == "greatb" && right && !left && *right < 255) {
    lines = {"  LD A,D", "  CP " + num(*right + 1)};  // left > k: left >= k + 1
    cond = "C";
  } else if (kind == "greatb" && left) {
    lines = {"  CP " + num(*left)};  // right < k
    cond = "NC";
  } else if (kind == "lessb" && right && !left) {
    lines = {"  LD A,D", "  CP " + num(*right)};  // left < k
    cond = "NC";
  } else if (kind == "lessb" && left && *left < 255) {
    lines = {"  CP " + num(*left + 1)};  // right > k: right >= k + 1
    cond = "C";
  } else if (kind == "noteqb" && right && !left) {
    lines = {"  LD A,D", "  CP " + num(*right)};
    cond = "Z";
  } else if (kind == "noteqb" && left) {
    lines = {"  CP " + num(*left)};
    cond = "Z";
  } else if (kind == "lesseqb" && right && !left && *right < 255) {
    lines = {"  LD A,D", "  CP " + num(*right + 1)};  // left <= k: left < k + 1
    cond = "NC";
  } else if (kind == "lesseqb" && left) {
    lines = {"  CP " + num(*left)};  // k <= right
    cond = "C";
  } else if (kind == "greateqb" && right && !left) {
    lines = {"  LD A,D", "  CP " + num(*right)};  // left >= k
    cond = "C";
  } else if (kind == "greateqb" && left && *left < 255) {
    lines = {"  CP " + num(*left + 1)};  // k >= right: right < k + 1
    cond = "NC";
  } else if (const TestForm* f = test_form(kind)) {
    lines = {f->first};
    if (f->second) lines.emplace_back(f->second);
    cond = f->cond;
    if (kind.back() == 'w') changed |= rH;  // SBC HL,DE leaves the difference
  } else {
    return false;
  }
  if (!dead_after(changed, m3, rA | rH | rL)) return false;
  lines.push_back(jump_line(cond, target));
  replace(m3, {});
  replace(m2, {});
  replace(m1, {});
  replace(n, lines);
  return true;
}

// A conditional jump as the target writes one: relocating shells take the
// macro (JR or a skip over JUMP_ where a condition has none, when the jumps
// are lowered at the end).
std::string Optimiser::jump_line(const std::string& cond, const std::string& target) const {
  if (!relocating_) return "  JP " + cond + "," + target;
  return "  JUMP_" + cond + "(" + target + ")";
}

}  // namespace kiv::opt
