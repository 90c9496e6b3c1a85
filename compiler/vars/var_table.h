// The variable table: everything declared, in declaration order. Lookups
// answer for the last entry of a name; an index keeps them fast for programs
// with many thousands of names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "name_index.h"

namespace kiv {

struct VarEntry {
  std::string name;
  char kind;          // 'b' or 'w'
  std::string type;   // "byte", "word", "barray", "warray", "bmatrix <d1>", ...
  // String constants (type "constr"): a quoted text's label knows whether its
  // text is empty; a constr name keeps the value it stands for.
  bool quoted_text = false;
  bool empty_text = false;
  std::string alias;
  // A declared variable: its size in bytes, and whether `string` declared
  // it (a zero-ended text; otherwise the same as a barray).
  int size = 0;
  bool text = false;
};

// A table can stand on a base table, for compiles shared among threads
// (parallel.h): it answers for its own entries first, then for the base,
// which must outlive it and stay unchanged meanwhile.
class VarTable {
 public:
  VarTable() = default;
  explicit VarTable(const VarTable* base) : base_(base) {}

  // Names are kept whole, however long, so a long name is found again.
  void append(std::string name, char kind, std::string type);
  void append(VarEntry entry);
  // The last entry with exactly this name (case-sensitive), or nullptr.
  const VarEntry* find(std::string_view name) const { return find(name, NameIndex::hash(name)); }
  // The entries appended to this table, not to its base, in order.
  const std::vector<VarEntry>& own_entries() const { return entries_; }
  // Everything it answers for.
  std::size_t size() const { return entries_.size() + (base_ ? base_->size() : 0); }
  // Records the key of each name looked up in the base from now on, until
  // called with nullptr (a copy made meanwhile would record too): its hash
  // and its length, so that two names rarely share one.
  void record_base_lookups(std::vector<std::uint64_t>* keys) { base_lookups_ = keys; }
  static std::uint64_t lookup_key(std::string_view name, std::uint32_t hash) {
    return static_cast<std::uint64_t>(name.size()) << 32 | hash;
  }
  static std::uint64_t lookup_key(std::string_view name) {
    return lookup_key(name, NameIndex::hash(name));
  }

 private:
  std::string_view name_at(std::size_t i) const { return entries_[i].name; }
  const VarEntry* find(std::string_view name, std::uint32_t hash) const {
    const std::size_t i = last_.find(name, hash, [&](std::size_t i) { return name_at(i); });
    if (i != NameIndex::kNone) return &entries_[i];
    if (!base_) return nullptr;
    if (base_lookups_) base_lookups_->push_back(lookup_key(name, hash));
    return base_->find(name, hash);
  }

  const VarTable* base_ = nullptr;
  std::vector<VarEntry> entries_;
  NameIndex last_;  // the position of each name's last entry
  std::vector<std::uint64_t>* base_lookups_ = nullptr;
};

}  // namespace kiv
