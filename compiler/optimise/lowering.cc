// The last steps: jumps that reach their target become JR, and runtime
// routines that nothing names any more are left out.
#include <unordered_map>

#include "optimise/optimiser.h"

namespace kiv::opt {

namespace {

// A JR reaches -126..+129 bytes from itself; sizes are upper bounds, and the
// margin keeps a miscounted line from ever mattering.
constexpr long kReach = 120;

std::string inverse(const std::string& cond) {
  if (cond == "Z") return "NZ";
  if (cond == "NZ") return "Z";
  if (cond == "C") return "NC";
  return "C";
}

// The name a line defines in column one ("name", "name:" or "name: insn").
std::string defined_name(const std::string& t) {
  if (t.empty() || t[0] == ' ' || t[0] == '\t' || t[0] == ';') return {};
  std::size_t end = 0;
  while (end < t.size() && t[end] != ':' && t[end] != ' ' && t[end] != '\t' && t[end] != '=') ++end;
  return t.substr(0, end);
}

}  // namespace

void Optimiser::lower_jumps() {
  std::vector<int> order;
  for (int n = head_; n >= 0; n = nodes_[n].next) order.push_back(n);
  // Bytes and lines of unknown size before each position.
  std::vector<long> addr(order.size() + 1, 0), unknown(order.size() + 1, 0);
  std::unordered_map<int, std::size_t> position;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Node& x = nodes_[order[i]];
    position[order[i]] = i;
    long size = 0;
    bool known = true;
    if (x.kind == Kind::Code || x.kind == Kind::User) {
      if (x.has_insn) {
        known = x.insn.size >= 0;
        size = known ? x.insn.size : 0;
      } else {
        known = !x.label.empty() || is_comment_or_blank(x.text) || is_equate(x.text);
      }
    } else {
      known = false;
    }
    addr[i + 1] = addr[i] + size;
    unknown[i + 1] = unknown[i] + (known ? 0 : 1);
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int n = order[i];
    Node& x = nodes_[n];
    if (x.kind != Kind::Code || !x.has_insn || x.insn.relative) continue;
    const Insn in = x.insn;
    if (in.flow != Flow::Jump && in.flow != Flow::CondJump) continue;
    if (!(in.cond.empty() || in.cond == "Z" || in.cond == "NZ" || in.cond == "C" || in.cond == "NC"))
      continue;
    const int t = label_node(in.target);
    bool reach = false;
    bool backward = false;
    if (t >= 0 && position.count(t)) {
      const std::size_t ti = position[t];
      if (ti > i)
        reach = unknown[ti] == unknown[i + 1] && addr[ti] - addr[i + 1] <= kReach;
      else {
        backward = true;
        reach = unknown[i] == unknown[ti] && addr[i] + 2 - addr[ti] <= kReach;
      }
    }
    // A JR is smaller, and on a shell needs no relocation; taken backwards
    // it is 2 T-states slower than a JP, so the system targets keep those.
    const bool worth = relocating_ || !backward;
    if (reach && worth) {
      ++rewrites_;
      x.text = "  JR " + (in.cond.empty() ? "" : in.cond + ",") + in.target;
      x.insn = make(x.text);
      continue;
    }
    if (relocating_ && (in.cond == "C" || in.cond == "NC")) {
      // The shells have no such macro: a JR over a JUMP_.
      const std::string skip = "sys_skip_" + std::to_string(skip_labels_++);
      ++rewrites_;
      x.text = "  JR " + inverse(in.cond) + "," + skip;
      x.insn = make(x.text);
      int after = insert_after(n, "  JUMP_(" + in.target + ")");
      insert_after(after, skip + ":");
    }
  }
}

void Optimiser::drop_unused_routines() {
  if (blocks_.empty()) return;
  std::vector<int> by_index(static_cast<std::size_t>(data_count_), -1);
  for (int n = head_; n >= 0; n = nodes_[n].next)
    if (nodes_[n].data_index >= 0) by_index[static_cast<std::size_t>(nodes_[n].data_index)] = n;
  std::unordered_map<std::string, int> uses;
  auto count = [&](int n, int delta) {
    for_each_identifier(code_part(nodes_[n].text),
                        [&](std::string_view id) { uses[std::string(id)] += delta; });
  };
  for (int n = head_; n >= 0; n = nodes_[n].next) count(n, 1);
  std::vector<bool> dropped(blocks_.size(), false);
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      if (dropped[b]) continue;
      const auto& block = blocks_[b];
      std::unordered_map<std::string, int> inside;
      std::vector<std::string> names;
      for (std::size_t i = block.first; i < block.first + block.count && i < by_index.size(); ++i) {
        const int n = by_index[i];
        if (n < 0) continue;
        const std::string name = defined_name(nodes_[n].text);
        if (!name.empty()) names.push_back(name);
        for_each_identifier(code_part(nodes_[n].text),
                            [&](std::string_view id) { ++inside[std::string(id)]; });
      }
      if (names.empty()) continue;
      bool used = false;
      for (const std::string& name : names)
        if (uses[name] > inside[name]) used = true;
      if (used) continue;
      dropped[b] = true;
      changed = true;
      for (std::size_t i = block.first; i < block.first + block.count && i < by_index.size(); ++i) {
        const int n = by_index[i];
        if (n < 0) continue;
        count(n, -1);
        remove(n);
      }
      ++rewrites_;
    }
  }
}

}  // namespace kiv::opt
