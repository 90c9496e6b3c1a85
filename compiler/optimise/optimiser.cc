#include "optimise/optimiser.h"

#include <array>
#include <cctype>
#include <optional>
#include <unordered_set>

#include "optimise/values.h"

namespace kiv::opt {

namespace {

constexpr int kLivenessBudget = 400;  // lines looked at before a register counts as read
constexpr int kMaxPasses = 12;

// What a RET or the end of the code may read: A and HL, where lda and ldhl
// leave their values, DE, which loads keep, and what no statement uses. B
// and C only ever hold a statement's scratch values, and the flags nothing
// a statement promises.
constexpr uint32_t kLiveAtBoundary = rA | rD | rE | rH | rL | rIX | rIY | rSP | rAlt;
// What a user line may read: the same, but A and HL only after lda, ldhl,
// sta and sthl, the statements that promise them (a statement that writes
// no instruction, such as endif, is passed over).
constexpr uint32_t kLiveAtUserLine = rD | rE | rIX | rIY | rSP | rAlt;

// The first word of an echo comment's statement ("; line 5 :lda x"), in
// small letters; empty for any other line.
std::string statement_word(std::string_view t) {
  if (!t.starts_with("; line ")) return {};
  const std::size_t colon = t.find(" :");
  if (colon == std::string_view::npos) return {};
  std::size_t i = colon + 2;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  std::string word;
  while (i < t.size() && t[i] != ' ' && t[i] != '\t')
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(t[i++])));
  return word;
}



}  // namespace

// ---------------------------------------------------------------- the lines

int Optimiser::append(std::string_view text, Kind kind) {
  Node n;
  n.text = std::string(text);
  n.kind = kind;
  n.source_line = source_line_;
  std::string defined;  // a name defined in column one, with or without an instruction
  if (kind != Kind::Header) {
    if (std::optional<Insn> in = parse_insn(text)) {
      n.has_insn = true;
      n.insn = std::move(*in);
    } else {
      n.label = std::string(label_of(text));
      if (n.label.empty() && !is_comment_or_blank(text) && !is_equate(text)) {
        std::size_t end = 0;
        while (end < text.size() && text[end] != ':' && text[end] != ' ' && text[end] != '\t') ++end;
        defined = std::string(text.substr(0, end));
      }
    }
  }
  if (kind == Kind::Code) {
    if (std::string w = statement_word(text); !w.empty()) statement_ = std::move(w);
    if (n.has_insn) last_emitting_ = statement_;
  }
  if (kind == Kind::User) {
    n.live = kLiveAtUserLine;
    // lda and ldhl leave their values; sta and sthl keep A and HL.
    if (last_emitting_ == "lda" || last_emitting_ == "ldhl" || last_emitting_ == "sta" ||
        last_emitting_ == "sthl")
      n.live |= rA | rH | rL;
  } else {
    // The runtime routines and the header may read anything.
    n.live = kind == Kind::Code ? kLiveAtBoundary : kEverything;
  }
  const int index = static_cast<int>(nodes_.size());
  n.prev = tail_;
  nodes_.push_back(std::move(n));
  if (tail_ >= 0) nodes_[tail_].next = index;
  else head_ = index;
  tail_ = index;
  if (!nodes_[index].label.empty()) defined = nodes_[index].label;
  if (!defined.empty() && !labels_.count(defined)) labels_[defined] = index;
  return index;
}

void Optimiser::note_equate(std::string_view text) {
  const std::size_t eq = text.find('=');
  auto trim = [](std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  };
  const std::string name(trim(text.substr(0, eq)));
  std::string_view value = trim(text.substr(eq + 1));
  int offset = 0;
  if (const std::size_t plus = value.find('+'); plus != std::string_view::npos) {
    const std::string_view tail = trim(value.substr(plus + 1));
    if (tail.empty() || tail.size() > 6 || tail.find_first_not_of("0123456789") != std::string_view::npos)
      return;
    offset = std::stoi(std::string(tail));
    value = trim(value.substr(0, plus));
  }
  if (value.empty() || value.find_first_of(" -*/()") != std::string_view::npos) return;
  // A name given twice has no one place.
  if (!equates_.emplace(name, std::make_pair(std::string(value), offset)).second)
    equates_[name] = {name, 0};
}

void Optimiser::line(std::string_view text) {
  if (in_data_) {
    const int n = append(text, Kind::Data);
    nodes_[n].data_index = data_count_++;
    return;
  }
  append(text, in_header_ ? Kind::Header : Kind::Code);
  if (!in_header_ && is_equate(text)) note_equate(text);
  if (in_header_ && text == "; CODE") in_header_ = false;
}

// A user's equate ("ADDR_buf = var_buf") is a fact of the program like ours:
// it tells where a name lies, nothing more is taken from the line.
void Optimiser::user_line(std::string_view text) {
  if (!in_header_ && is_equate(text)) note_equate(text);
  append(text, Kind::User);
}

void Optimiser::begin_data(const std::vector<DataSection::Routine>& blocks) {
  in_data_ = true;
  blocks_ = blocks;
}

int Optimiser::insert_after(int at, const std::string& text) {
  Node n;
  n.text = text;
  n.kind = Kind::Code;
  n.source_line = nodes_[at].source_line;
  if (std::optional<Insn> in = parse_insn(text)) {
    n.has_insn = true;
    n.insn = std::move(*in);
  } else {
    n.label = std::string(label_of(text));
  }
  const int index = static_cast<int>(nodes_.size());
  n.prev = at;
  n.next = nodes_[at].next;
  nodes_.push_back(std::move(n));
  if (nodes_[index].next >= 0) nodes_[nodes_[index].next].prev = index;
  else tail_ = index;
  nodes_[at].next = index;
  if (!nodes_[index].label.empty()) labels_[nodes_[index].label] = index;
  return index;
}

void Optimiser::remove(int at) {
  Node& n = nodes_[at];
  n.removed = true;
  if (n.prev >= 0) nodes_[n.prev].next = n.next;
  else head_ = n.next;
  if (n.next >= 0) nodes_[n.next].prev = n.prev;
  else tail_ = n.prev;
}

// Replaces a compiler line by the lines given (none: removes it). Returns
// the node before the first new line's successor: the last new node, or the
// one before the removed line.
int Optimiser::replace(int at, const std::vector<std::string>& lines) {
  ++rewrites_;
  int last = nodes_[at].prev;
  if (lines.empty()) {
    remove(at);
    return last;
  }
  Node& n = nodes_[at];
  n.text = lines[0];
  n.insn = make(lines[0]);
  n.has_insn = true;
  last = at;
  for (std::size_t i = 1; i < lines.size(); ++i) last = insert_after(last, lines[i]);
  return last;
}

int Optimiser::next_code(int n) const {
  for (int m = nodes_[n].next; m >= 0; m = nodes_[m].next) {
    const Node& x = nodes_[m];
    if (x.kind != Kind::Code) return -1;
    if (x.has_insn) return m;
    if (!x.label.empty() || !is_comment_or_blank(x.text)) return -1;
  }
  return -1;
}

int Optimiser::label_node(const std::string& name) const {
  auto it = labels_.find(name);
  if (it == labels_.end() || nodes_[it->second].removed) return -1;
  return it->second;
}

// ---------------------------------------------------------------- liveness

bool Optimiser::dead_from(uint32_t mask, int n, int& budget, uint32_t scratch) const {
  const uint32_t boundary = kLiveAtBoundary & ~scratch;
  auto user_reads = [&](const Node& x) { return x.live & ~scratch; };
  while (true) {
    if (n < 0 || --budget <= 0) return false;
    const Node& x = nodes_[n];
    if (x.kind != Kind::Code) return (mask & user_reads(x)) == 0;
    if (!x.has_insn) {
      // A label is passed through; anything else but a comment, an equate or
      // a blank line is a line we do not know.
      if (x.label.empty() && !is_comment_or_blank(x.text) && !is_equate(x.text)) return false;
      n = x.next;
      continue;
    }
    const Insn& in = x.insn;
    if (in.flow == Flow::Ret) {
      // Returning: what the caller may read. A conditional RET goes on too.
      if (mask & boundary) return false;
      if (in.cond.empty()) return true;
      if (in.reads & mask) return false;
      n = x.next;
      continue;
    }
    if (in.flow == Flow::Opaque) return false;
    if (in.flow == Flow::Call && !in.known_call) {
      // Any call may read any register, but a system routine, or a routine
      // of ours that does not begin by reading them, takes no flags. What
      // the flags hold after it is the routine's: they must be written
      // before they are read again.
      if ((mask & ~kFlags) || call_reads_flags(in.target)) return false;
      n = x.next;
      continue;
    }
    if (in.op == "EX" && in.flow == Flow::Next && !in.mem_write) {
      // EX DE,HL moves the values: what is asked of D is asked of H after it.
      const uint32_t moved = mask & (rD | rE | rH | rL);
      uint32_t swapped = 0;
      if (moved & rD) swapped |= rH;
      if (moved & rE) swapped |= rL;
      if (moved & rH) swapped |= rD;
      if (moved & rL) swapped |= rE;
      mask = (mask & ~(rD | rE | rH | rL)) | swapped;
      n = x.next;
      continue;
    }
    // What a PUSH saves is read as far as its POP's registers are.
    const uint32_t reads = in.op == "PUSH" ? push_reads(n, budget) : in.reads;
    if (reads & mask) return false;
    mask &= ~in.writes;
    if (mask == 0) return true;
    if (in.flow == Flow::Jump) {
      n = label_node(in.target);
      continue;
    }
    if (in.flow == Flow::CondJump) {
      if (!dead_from(mask, label_node(in.target), budget, scratch)) return false;
    }
    n = x.next;
  }
}

bool Optimiser::call_reads_flags(const std::string& target) const {
  const int at = label_node(target);
  if (at < 0) {
    // Not a label of the program: a system routine, unless the name is no
    // simple one (an expression, a macro's argument).
    for (char c : target)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return true;
    return false;
  }
  if (nodes_[at].label.empty()) return true;  // "name: instruction"
  for (int m = nodes_[at].next; m >= 0; m = nodes_[m].next) {
    const Node& x = nodes_[m];
    if (!x.has_insn) {
      if (!x.label.empty() || is_comment_or_blank(x.text)) continue;
      return true;
    }
    return x.insn.flow == Flow::Opaque || (x.insn.reads & kFlags) != 0 || x.insn.flow != Flow::Next;
  }
  return true;
}

bool Optimiser::dead_after(uint32_t mask, int n, uint32_t scratch) const {
  int budget = kLivenessBudget;
  const Insn& in = nodes_[n].insn;
  if (in.flow == Flow::Jump) return dead_from(mask, label_node(in.target), budget, scratch);
  if (in.flow == Flow::CondJump && !dead_from(mask, label_node(in.target), budget, scratch))
    return false;
  if (in.flow == Flow::Call && !in.known_call) return false;
  if (in.flow != Flow::Next && in.flow != Flow::CondJump && in.flow != Flow::Call) return false;
  return dead_from(mask, nodes_[n].next, budget, scratch);
}

// ---------------------------------------------------------------- passes

// Whether the bytes a store writes are written again, on every path from
// node n, before anything may read them: a load of an overlapping place, a
// pointer read, a call, a user line, a return or a line the model does not
// know. Paths are followed through jumps, each line once.
bool Optimiser::store_dead_from(int n, const Places& places, int at, int width) const {
  const auto& p = places[static_cast<std::size_t>(at)];
  if (!p) return false;
  auto overlaps = [&](int m, int other_width) {
    const auto& q = places[static_cast<std::size_t>(m)];
    if (!q || q->first != p->first) return true;
    return !(p->second + width <= q->second || q->second + other_width <= p->second);
  };
  std::unordered_set<int> seen;
  std::vector<int> todo = {n};
  int budget = kLivenessBudget;
  while (!todo.empty()) {
    int m = todo.back();
    todo.pop_back();
    for (; m >= 0 && seen.insert(m).second; m = nodes_[m].next) {
      if (--budget <= 0) return false;
      const Node& x = nodes_[m];
      if (x.kind != Kind::Code) return false;
      if (!x.has_insn) {
        if (x.label.empty() && !is_comment_or_blank(x.text) && !is_equate(x.text)) return false;
        continue;
      }
      const Insn& in = x.insn;
      if (in.flow == Flow::Opaque || in.flow == Flow::Call || in.flow == Flow::Ret) return false;
      const bool store = in.op == "LD" && in.a.kind == Operand::Mem &&
                         (in.b.kind == Operand::Reg8 || in.b.kind == Operand::Reg16);
      const bool load = in.op == "LD" && in.b.kind == Operand::Mem &&
                        (in.a.kind == Operand::Reg8 || in.a.kind == Operand::Reg16);
      if (load) {
        if (overlaps(m, in.a.kind == Operand::Reg16 ? 2 : 1)) return false;
      } else if (store) {
        const auto& q = places[static_cast<std::size_t>(m)];
        const int w = in.b.kind == Operand::Reg16 ? 2 : 1;
        if (q && *q == *p && w >= width) break;  // written again: this path ends
      } else if (in.mem_read && in.op != "PUSH" && in.op != "POP") {
        return false;
      }
      if (in.flow == Flow::Jump || in.flow == Flow::CondJump) {
        const int t = label_node(in.target);
        if (t < 0) return false;
        todo.push_back(t);
        if (in.flow == Flow::Jump) break;
      }
    }
    if (m < 0) return false;  // the end of the code
  }
  return true;
}

bool Optimiser::dead_code_pass() {
  bool changed = false;
  // Where each plain load or store of the code lies, found once.
  Places places(nodes_.size());
  {
    Knowledge k;
    k.equates = &equates_;
    for (int n = head_; n >= 0; n = nodes_[n].next) {
      const Node& x = nodes_[n];
      if (x.kind != Kind::Code || !x.has_insn || x.insn.op != "LD") continue;
      const Operand& mem = x.insn.a.kind == Operand::Mem ? x.insn.a : x.insn.b;
      if (mem.kind == Operand::Mem) places[static_cast<std::size_t>(n)] = k.place(mem.text.substr(1, mem.text.size() - 2));
    }
  }
  for (int n = tail_; n >= 0;) {
    const int prev = nodes_[n].prev;
    const Node& x = nodes_[n];
    if (x.kind == Kind::Code && x.has_insn) {
      const Insn& in = x.insn;
      const bool pure = in.flow == Flow::Next && !in.mem_write && in.writes != 0 &&
                        !(in.writes & (rSP | rIX | rIY | rAlt)) && in.op != "PUSH" && in.op != "POP";
      if (pure && dead_after(in.writes, n, in.writes & (rD | rE))) {
        replace(n, {});
        changed = true;
      } else if (in.op == "LD" && in.a.kind == Operand::Mem &&
                 (in.b.kind == Operand::Reg8 || in.b.kind == Operand::Reg16) &&
                 store_dead_from(x.next, places, n, in.b.kind == Operand::Reg16 ? 2 : 1)) {
        replace(n, {});
        changed = true;
      }
    }
    n = prev;
  }
  return changed;
}

void Optimiser::pair_pass() {
  for (int n = head_; n >= 0; n = nodes_[n].next) {
    const Node& x = nodes_[n];
    if (x.kind != Kind::Code || !x.has_insn || x.insn.op != "PUSH") continue;
    const int m = x.next;
    if (m < 0) break;
    const Node& y = nodes_[m];
    if (y.kind == Kind::Code && y.has_insn && y.insn.op == "POP" && y.insn.a.text == x.insn.a.text) {
      const int before = x.prev;
      replace(m, {});
      replace(n, {});
      n = before >= 0 ? before : head_;
      if (n < 0) break;
    }
  }
}

// A PUSH whose matching POP loads registers nothing reads: both go. The
// lines between must be straight compiler code that leaves the pushed word
// alone (calls and their own pushes are balanced).
bool Optimiser::stack_pass() {
  bool changed = false;
  // From the end: a pair whose POP feeds the next pair's PUSH goes after it.
  std::vector<int> pushes;
  for (int n = head_; n >= 0; n = nodes_[n].next)
    if (nodes_[n].kind == Kind::Code && nodes_[n].has_insn && nodes_[n].insn.op == "PUSH")
      pushes.push_back(n);
  for (auto it = pushes.rbegin(); it != pushes.rend(); ++it) {
    const int n = *it;
    const Node& x = nodes_[n];
    if (x.removed) continue;
    int depth = 0;
    int pop = -1;
    for (int m = x.next, steps = 0; m >= 0 && steps < 200; m = nodes_[m].next, ++steps) {
      const Node& y = nodes_[m];
      if (y.kind != Kind::Code) break;
      if (!y.has_insn) {
        if (!y.label.empty() || !(is_comment_or_blank(y.text) || is_equate(y.text))) break;
        continue;
      }
      const Insn& in = y.insn;
      if (in.op == "PUSH") {
        ++depth;
        continue;
      }
      if (in.op == "POP") {
        if (depth == 0) {
          pop = m;
          break;
        }
        --depth;
        continue;
      }
      if (in.flow != Flow::Next && in.flow != Flow::Call) break;
      if (in.flow == Flow::Call && !in.known_call && in.macro && in.op != "CALL_") break;
      if (in.writes & rSP) break;  // EX (SP),HL and the like are opaque and write everything
    }
    if (pop < 0) continue;
    const uint32_t loads = nodes_[pop].insn.writes & ~rSP;
    if (!dead_after(loads, pop)) continue;
    replace(pop, {});
    replace(n, {});
    changed = true;
  }
  return changed;
}

void Optimiser::finish(Sink& out) {
  pair_pass();
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    bool changed = forward_pass();
    changed = dead_code_pass() || changed;
    changed = stack_pass() || changed;
    changed = kept_pass() || changed;
    changed = forward_pass(true) || changed;
    if (!changed) break;
  }
  pair_pass();
  lower_jumps();
  drop_unused_routines();
  faster_routines();
  int from = -1;
  for (int n = head_; n >= 0; n = nodes_[n].next) {
    if (nodes_[n].source_line != from) out.source_line(from = nodes_[n].source_line);
    out.line(nodes_[n].text);
  }
}

}  // namespace kiv::opt
