#include "diagnostics/open_blocks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "errors.h"
#include "state.h"

namespace kiv {

void report_open_blocks(State& st) {
  struct Open {
    int line;
    const char* text;
  };
  std::vector<Open> open;
  for (const OpenBlock& b : st.control.if_stack)
    open.push_back({b.line, "`if` is not closed: no `endif` before the end of the source"});
  for (const OpenBlock& b : st.control.while_stack)
    open.push_back({b.line, "`while` is not closed: no `endwhile` before the end of the source"});
  for (const ForLoop& b : st.control.for_stack)
    open.push_back({b.line, "`for` is not closed: no `next` before the end of the source"});
  std::stable_sort(open.begin(), open.end(),
                   [](const Open& a, const Open& b) { return a.line < b.line; });
  for (const Open& o : open) warn_at(st, o.line, o.text);
}

}  // namespace kiv
