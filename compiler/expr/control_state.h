// Counters and block stacks of the structured statements and of `not`.
// The stacks grow with the nesting of the source, so there is no nesting
// limit; a closing statement with no open block finds an empty stack.
#pragma once

#include <string>
#include <vector>

namespace kiv {

// An open if or while: its label number and the source line that opened it,
// where a block still open at the end of the source is reported.
struct OpenBlock {
  int label = 0;
  int line = 0;
  int else_line = 0;  // an if's else, 0 while it has none; then endif writes if_end_<n>
};

struct ForLoop {
  std::string variable;
  std::string limit;
  bool up = true;
  int label = 0;  // forloop_<n>; -1 when its for was refused and wrote nothing
  int line = 0;   // the source line that opened it
};

struct ControlState {
  int not_counter = 0;    // not_<n>; ">" and "<" advance it as well
  int if_counter = 0;     // if_not_true_<n>, the first if uses 1
  int while_counter = 0;  // while_start_<n>_<d>, the first while uses 1
  int sub_skip_counter = 0;  // sys_subskip<n>, sub's guard against a zero count

  std::vector<OpenBlock> if_stack;     // the open ifs, innermost last
  std::vector<OpenBlock> while_stack;  // the open whiles; the size is the depth
  std::vector<ForLoop> for_stack;

  // The line whose while start label is written and whose test is still due
  // (the preprocessor's call comes before the dispatcher's on the same line).
  int while_label_line = -1;
};

}  // namespace kiv
