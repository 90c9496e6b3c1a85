#include "vars/var_table.h"

namespace kiv {

void VarTable::append(std::string name, char kind, std::string type) {
  last_.insert_or_assign(name, entries_.size());
  entries_.push_back(VarEntry{std::move(name), kind, std::move(type)});
}

const VarEntry* VarTable::find(std::string_view name) const {
  auto it = last_.find(name);
  return it == last_.end() ? nullptr : &entries_[it->second];
}

}  // namespace kiv
