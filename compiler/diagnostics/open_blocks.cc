/*
 * Gathers what is left on the three control stacks into one list and warns in the order of the
 * source, whatever the kind of block. The stacks are only read.
 */
#include "diagnostics/open_blocks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "errors.h"
#include "state.h"

namespace kiv {

void report_open_blocks(State& st) {
  // Each with the end label its closing line would have written, which the
  // assembler then finds missing.
  struct Open {
    int line;
    const char* text;
    std::string label;
  };
  std::vector<Open> open;
  for (const OpenBlock& b : st.control.if_stack)
    open.push_back({b.line, "`if` is not closed: no `endif` before the end of the source",
                    "if_not_true_" + std::to_string(b.label)});
  const auto& whiles = st.control.while_stack;
  // The label of a `while` ends in its depth on the stack, hence the index: label 7 at depth 1
  // gives `while_false_7_1`.
  for (std::size_t depth = 0; depth < whiles.size(); ++depth)
    open.push_back({whiles[depth].line,
                    "`while` is not closed: no `endwhile` before the end of the source",
                    "while_false_" + std::to_string(whiles[depth].label) + "_" +
                        std::to_string(depth)});
  for (const ForLoop& b : st.control.for_stack)
    open.push_back({b.line, "`for` is not closed: no `next` before the end of the source", ""});
  // Stable, so blocks opened on the same line keep the order in which they were gathered.
  std::stable_sort(open.begin(), open.end(),
                   [](const Open& a, const Open& b) { return a.line < b.line; });
  for (const Open& o : open) warn_at(st, o.line, WarningKind::OpenBlock, o.text, o.label);
}

}  // namespace kiv
