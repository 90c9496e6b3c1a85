// Counters and block stacks of the structured statements and of `not`.
#pragma once

#include <string>
#include <vector>

namespace kiv {

struct ForLoop {
  std::string variable;
  std::string limit;
  bool up = true;
  int label = 0;
};

struct ControlState {
  int not_counter = 0;
  int if_counter = 0;
  int while_counter = 0;
  std::vector<int> if_stack;     // label numbers of open ifs
  std::vector<int> while_stack;  // label numbers of open whiles
  std::vector<ForLoop> for_stack;
};

}  // namespace kiv
