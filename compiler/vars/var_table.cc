#include "vars/var_table.h"

namespace kiv {

void VarTable::append(std::string name, char kind, std::string type) {
  append(VarEntry{.name = std::move(name), .kind = kind, .type = std::move(type),
                  .quoted_text = false, .empty_text = false, .alias = {}});
}

void VarTable::append(VarEntry entry) {
  last_.insert_or_assign(entry.name, entries_.size());
  entries_.push_back(std::move(entry));
}

const VarEntry* VarTable::find(std::string_view name) const {
  auto it = last_.find(name);
  return it == last_.end() ? nullptr : &entries_[it->second];
}

}  // namespace kiv
