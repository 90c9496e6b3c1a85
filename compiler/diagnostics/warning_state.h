// What the line checks remember from one line to the next.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>


namespace kiv {

// An open block and the source line that opened it.
struct OpenedBlock {
  int label = 0;  // the label number its stack holds
  int line = 0;

};

// The names reported once. A set can stand on a base set, for compiles in
// pieces (parallel.h): it holds the names added to it and answers for the
// base's too; the base must outlive it and stay unchanged meanwhile.
class NameSet {
 public:
  NameSet() = default;
  explicit NameSet(const NameSet* base) : base_(base) {}

  // Adds the name; false when it was there already.
  bool insert(std::string_view name) {
    if (base_ && base_->contains(name)) return false;
    return own_.emplace(name).second;
  }
  bool contains(std::string_view name) const {
    return own_.contains(name) || (base_ && base_->contains(name));
  }
  // The names added to this set, not to its base.
  const std::set<std::string, std::less<>>& own() const { return own_; }


 private:
  const NameSet* base_ = nullptr;
  std::set<std::string, std::less<>> own_;
};

struct WarningState {
  // Parallel to the three block stacks of the control state, so that a block
  // still open at the end is reported at the line that opened it.
  std::vector<OpenedBlock> ifs, whiles, fors;
  // Each undeclared name is reported once, at its first use.
  NameSet undeclared;
};

}  // namespace kiv
