// The variable table: everything declared, in declaration order. Lookups
// answer for the last entry of a name; an index keeps them fast for programs
// with many thousands of names.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
};

class VarTable {
 public:
  // Names are kept whole, however long, so a long name is found again.
  void append(std::string name, char kind, std::string type);
  void append(VarEntry entry);
  // The last entry with exactly this name (case-sensitive), or nullptr.
  const VarEntry* find(std::string_view name) const;
  std::size_t size() const { return entries_.size(); }

 private:
  // Lets find() look a string_view up without building a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::vector<VarEntry> entries_;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> last_;
};

}  // namespace kiv
