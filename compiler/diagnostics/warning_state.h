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

// The names reported once.
class NameSet {
 public:
  // Adds the name; false when it was there already.
  bool insert(std::string_view name) { return names_.emplace(name).second; }
  bool contains(std::string_view name) const { return names_.contains(name); }

 private:
  std::set<std::string, std::less<>> names_;
};

struct WarningState {
  // Parallel to the three block stacks of the control state, so that a block
  // still open at the end is reported at the line that opened it.
  std::vector<OpenedBlock> ifs, whiles, fors;
  // Each undeclared name is reported once, at its first use.
  NameSet undeclared;
};

}  // namespace kiv
