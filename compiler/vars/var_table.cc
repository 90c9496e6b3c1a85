/*
 * Appends declarations while keeping the name index and first-character set in step.
 */
#include "vars/var_table.h"

namespace kiv {

void VarTable::append(std::string name, ValueKind kind, VarType type) {
  append(VarEntry{.name = std::move(name), .kind = kind, .type = std::move(type),
                  .quoted_text = false, .empty_text = false, .alias = {}});
}

void VarTable::append(VarEntry entry) {
  entries_.push_back(std::move(entry));
  const std::string& name = entries_.back().name;
  if (!name.empty()) first_chars_.set(static_cast<unsigned char>(name[0]));
  // The entry is pushed first, so its position is size() - 1 and name_at can already read it.
  last_.assign(entries_.back().name, entries_.size() - 1, [&](std::size_t i) { return name_at(i); });
}

}  // namespace kiv
