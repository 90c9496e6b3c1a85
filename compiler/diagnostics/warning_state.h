// What the line checks remember from one line to the next.
#pragma once

#include <set>
#include <string>
#include <vector>


namespace kiv {

// An open block and the source line that opened it.
struct OpenedBlock {
  int label = 0;  // the label number its stack holds
  int line = 0;

  bool operator==(const OpenedBlock&) const = default;
};

struct WarningState {
  // Parallel to the three block stacks of the control state, so that a block
  // still open at the end is reported at the line that opened it.
  std::vector<OpenedBlock> ifs, whiles, fors;
  // Each undeclared name is reported once, at its first use.
  std::set<std::string, std::less<>> undeclared;

  bool operator==(const WarningState&) const = default;
};

}  // namespace kiv
