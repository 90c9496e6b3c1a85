// What the straight code so far leaves in the registers and in memory: each
// 8-bit register holds a value named by a key (equal keys, equal values), a
// constant's key is "#n". Memory cells named by an address expression keep
// the key of what was last stored or loaded there, until any other store.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "optimise/insn.h"

namespace kiv::opt {

struct Knowledge {
  std::array<std::string, 7> reg;  // A B C D E H L
  bool carry_clear = false;        // carry known to be 0
  std::unordered_map<std::string, std::string> mem8;
  std::unordered_map<std::string, std::pair<std::string, std::string>> mem16;  // high, low
  std::vector<std::pair<std::string, std::string>> stack;  // pushed pairs, high, low
  int fresh_count = 0;
  int epoch = 0;  // counts the stores that forgot memory

  Knowledge() { forget(); }

  std::string fresh() { return "?" + std::to_string(fresh_count++); }
  static std::string constant(int v) { return "#" + std::to_string(v & 0xFF); }
  static std::optional<int> value_of(const std::string& key) {
    if (key.size() < 2 || key[0] != '#') return std::nullopt;
    return std::stoi(key.substr(1));
  }
  std::optional<int> value(int r) const { return value_of(reg[r]); }
  // A pair's 16-bit value when both halves are constants.
  std::optional<int> pair_value(int high, int low) const {
    auto h = value(high), l = value(low);
    if (!h || !l) return std::nullopt;
    return *h << 8 | *l;
  }

  void forget() {
    for (auto& r : reg) r = fresh();
    carry_clear = false;
    forget_memory();
    stack.clear();
  }
  void forget_memory() {
    mem8.clear();
    mem16.clear();
    ++epoch;
  }

  // Where an address expression lies: a base symbol and an offset, when
  // the equates of the variables tell it; two addresses on the same base
  // overlap only as their offsets say.
  using Place = std::optional<std::pair<std::string, int>>;
  const std::unordered_map<std::string, std::pair<std::string, int>>* equates = nullptr;
  Place place(const std::string& addr) const {
    std::string name = addr;
    int offset = 0;
    if (const std::size_t plus = addr.find('+'); plus != std::string::npos) {
      std::string tail = addr.substr(plus + 1);
      while (!tail.empty() && tail.front() == ' ') tail.erase(0, 1);
      while (!tail.empty() && tail.back() == ' ') tail.pop_back();
      if (tail.empty() || tail.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
      offset = std::stoi(tail);
      name = addr.substr(0, plus);
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!equates) return std::nullopt;
    auto it = equates->find(name);
    if (it == equates->end()) return std::nullopt;
    return std::make_pair(it->second.first, it->second.second + offset);
  }
  // A store of `width` bytes at `addr`: what it may overwrite is forgotten.
  void store(const std::string& addr, int width) {
    const Place p = place(addr);
    auto apart = [&](const std::string& other, int other_width) {
      const Place q = place(other);
      if (!p || !q || p->first != q->first) return false;
      return p->second + width <= q->second || q->second + other_width <= p->second;
    };
    for (auto it = mem8.begin(); it != mem8.end();)
      it = apart(it->first, 1) ? std::next(it) : mem8.erase(it);
    for (auto it = mem16.begin(); it != mem16.end();)
      it = apart(it->first, 2) ? std::next(it) : mem16.erase(it);
    ++epoch;
  }
  // Where an address lies, following equates that name other equates (a
  // few steps, so that a cycle ends): a base no equate names, an offset.
  Place resolved(const std::string& addr) const {
    Place p = place(addr);
    for (int steps = 0; p && equates && steps < 16; ++steps) {
      auto it = equates->find(p->first);
      if (it == equates->end() || it->second.first == p->first) return p;
      p = std::make_pair(it->second.first, it->second.second + p->second);
    }
    return equates && p && !equates->count(p->first) ? p : std::nullopt;
  }
  // A store somewhere in bytes [lo, hi] of `base`: forgets every place that
  // may lie there (one we cannot place may lie anywhere).
  void store_span(const std::string& base, int lo, int hi) {
    auto apart = [&](const std::string& addr, int width) {
      const Place q = resolved(addr);
      return q && q->first == base && (q->second + width <= lo || hi < q->second);
    };
    for (auto it = mem8.begin(); it != mem8.end();)
      it = apart(it->first, 1) ? std::next(it) : mem8.erase(it);
    for (auto it = mem16.begin(); it != mem16.end();)
      it = apart(it->first, 2) ? std::next(it) : mem16.erase(it);
    stack.clear();
    ++epoch;
  }
  // The key of the byte at an address, known or new.
  std::string load8(const std::string& addr) {
    auto it = mem8.find(addr);
    if (it != mem8.end()) return it->second;
    return mem8[addr] = "m" + std::to_string(epoch) + ":" + addr;
  }
  std::pair<std::string, std::string> load16(const std::string& addr) {
    auto it = mem16.find(addr);
    if (it != mem16.end()) return it->second;
    const std::string base = std::to_string(epoch) + ":" + addr;
    return mem16[addr] = {"h" + base, "l" + base};
  }

  // A key that names the same value wherever it stands: a constant or a
  // symbol's value. Every other key means something only within one path.
  static bool stable(const std::string& key) {
    return !key.empty() && (key[0] == '#' || key.starts_with("i8:") || key.starts_with("ih:") ||
                            key.starts_with("il:"));
  }

  // What is known where two paths meet: a place keeps a fact only if it
  // holds on both. Places that hold equal keys on both paths hold equal
  // values after the meeting and get one new key (`counter` numbers them);
  // a stable key the same on both stays.
  static Knowledge join(const Knowledge& a, const Knowledge& b, int& counter) {
    Knowledge out;
    out.equates = a.equates;
    out.fresh_count = std::max(a.fresh_count, b.fresh_count);
    out.epoch = std::max(a.epoch, b.epoch) + 1;
    std::map<std::pair<std::string, std::string>, std::string> names;
    auto merged = [&](const std::string& x, const std::string& y) {
      if (x == y && stable(x)) return x;
      auto [it, added] = names.try_emplace({x, y});
      if (added) it->second = "j" + std::to_string(counter++);
      return it->second;
    };
    for (int r = 0; r < 7; ++r) out.reg[r] = merged(a.reg[r], b.reg[r]);
    out.carry_clear = a.carry_clear && b.carry_clear;
    for (const auto& [addr, key] : a.mem8)
      if (auto it = b.mem8.find(addr); it != b.mem8.end()) out.mem8[addr] = merged(key, it->second);
    for (const auto& [addr, key] : a.mem16)
      if (auto it = b.mem16.find(addr); it != b.mem16.end())
        out.mem16[addr] = {merged(key.first, it->second.first), merged(key.second, it->second.second)};
    if (a.stack.size() == b.stack.size())
      for (std::size_t i = 0; i < a.stack.size(); ++i)
        out.stack.push_back({merged(a.stack[i].first, b.stack[i].first),
                             merged(a.stack[i].second, b.stack[i].second)});
    return out;
  }

  // The facts as a text that two knowledges share exactly when they know
  // the same (keys renamed in the order they are met).
  std::string canonical() const {
    std::map<std::string, int> names;
    std::string out;
    auto put = [&](const std::string& key) {
      if (stable(key)) out += key;
      else out += "$" + std::to_string(names.try_emplace(key, static_cast<int>(names.size())).first->second);
      out += ' ';
    };
    for (const auto& r : reg) put(r);
    out += carry_clear ? "c " : "- ";
    std::vector<std::pair<std::string, std::string>> m8(mem8.begin(), mem8.end());
    std::sort(m8.begin(), m8.end());
    for (const auto& [addr, key] : m8) out += addr + "=", put(key);
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> m16(mem16.begin(), mem16.end());
    std::sort(m16.begin(), m16.end());
    for (const auto& [addr, key] : m16) out += addr + ":", put(key.first), put(key.second);
    out += "|";
    for (const auto& [h, l] : stack) put(h), put(l);
    return out;
  }
};

}  // namespace kiv::opt
