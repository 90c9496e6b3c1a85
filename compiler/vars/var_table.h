// The variable table: everything declared, in declaration order. Lookups
// answer for the last entry of a name; an index keeps them fast for programs
// with many thousands of names.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "name_index.h"
#include "vars/var_type.h"

namespace kiv {

struct VarEntry {
  std::string name;
  ValueKind kind;
  VarType type;
  // String constants: a quoted text's label knows whether its
  // text is empty; a constr name keeps the value it stands for.
  bool quoted_text = false;
  bool empty_text = false;
  std::string alias;
  // A declared variable: its size in bytes, and whether `string` declared
  // it (a zero-ended text; otherwise the same as a barray).
  int size = 0;
  bool text = false;
};

class VarTable {
 public:

  // Names are kept whole, however long, so a long name is found again.
  void append(std::string name, ValueKind kind, VarType type);
  void append(VarEntry entry);
  // The last entry with exactly this name (case-sensitive), or nullptr.
  const VarEntry* find(std::string_view name) const { return find(name, NameIndex::hash(name)); }
  // False when no entry's name begins as `name` does: numbers and pointers
  // are classified without a lookup that could only miss.
  bool may_hold(std::string_view name) const {
    return !name.empty() && first_chars_[static_cast<unsigned char>(name[0])];
  }
  std::size_t size() const { return entries_.size(); }
  // Every entry, in the order appended.
  const std::vector<VarEntry>& entries() const { return entries_; }

 private:
  std::string_view name_at(std::size_t i) const { return entries_[i].name; }
  const VarEntry* find(std::string_view name, std::uint32_t hash) const {
    const std::size_t i = last_.find(name, hash, [&](std::size_t i) { return name_at(i); });
    return i == NameIndex::kNone ? nullptr : &entries_[i];
  }

  std::vector<VarEntry> entries_;
  NameIndex last_;  // the position of each name's last entry
  std::bitset<256> first_chars_;  // the first characters of the names
};

}  // namespace kiv
