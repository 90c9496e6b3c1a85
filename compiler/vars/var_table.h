// The variable table: everything declared, in declaration order. Lookups
// answer for the last entry of a name; an index keeps them fast for programs
// with many thousands of names.
#pragma once

#include <cstddef>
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

  bool operator==(const VarEntry&) const = default;
};

class VarTable {
 public:
  VarTable() = default;
  // A table that answers for `base` (which must outlive it and stay
  // unchanged meanwhile) and for what is appended to it; the entries
  // appended come after all of base's.
  explicit VarTable(const VarTable* base) : base_(base) {}

  // Names are kept whole, however long, so a long name is found again.
  void append(std::string name, char kind, std::string type);
  void append(VarEntry entry);
  // The last entry with exactly this name (case-sensitive), or nullptr.
  const VarEntry* find(std::string_view name) const {
    const std::size_t i = last_.find(name, [&](std::size_t i) { return name_at(i); });
    if (i != NameIndex::kNone) return &entries_[i];
    return base_ ? base_->find(name) : nullptr;
  }
  // The entries appended to this table, not its base's, in order.
  const std::vector<VarEntry>& own_entries() const { return entries_; }
  // Everything, the base's entries included.
  std::size_t size() const { return entries_.size() + (base_ ? base_->size() : 0); }
  const VarTable* base() const { return base_; }

  // Same base, same entries appended.
  bool operator==(const VarTable& other) const {
    return base_ == other.base_ && entries_ == other.entries_;
  }

 private:
  std::string_view name_at(std::size_t i) const { return entries_[i].name; }

  const VarTable* base_ = nullptr;
  std::vector<VarEntry> entries_;
  NameIndex last_;  // the position of each name's last entry
};

}  // namespace kiv
