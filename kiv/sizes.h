// kiv build --sizes: what each source line cost, from the assembled program
// and the compiler's record of which .asm line came from which KIV line.
#pragma once

#include <iosfwd>
#include <vector>

#include "pipeline.h"

namespace kiv::tool {

struct LineCost {
  int line = 0;      // KIV line
  int bytes = 0;
  int tstates = -1;  // once through, where the path is straight; -1 otherwise
};

// The lines that made bytes, in source order.
std::vector<LineCost> line_costs(const Prepared& p);

// The table, then the ten heaviest lines.
void print_sizes(const Prepared& p, std::ostream& out);

}  // namespace kiv::tool
