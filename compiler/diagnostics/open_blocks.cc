#include "diagnostics/open_blocks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "errors.h"
#include "state.h"

namespace kiv {

namespace {

int label_of(int label) { return label; }
int label_of(const ForLoop& loop) { return loop.label; }

// Keeps `opened` parallel to `stack`: entries whose block closed go, blocks
// opened since then get `line`. Labels never repeat and a stack changes at
// its top only, so the matching entries are found from the top down and each
// line costs no more than the blocks it opened or closed.
template <typename Entry>
void follow(std::vector<OpenedBlock>& opened, const std::vector<Entry>& stack, int line) {
  while (!opened.empty() && (opened.size() > stack.size() ||
                             opened.back().label != label_of(stack[opened.size() - 1])))
    opened.pop_back();
  for (std::size_t i = opened.size(); i < stack.size(); ++i)
    opened.push_back({label_of(stack[i]), line});
}

}  // namespace

void note_opened_blocks(State& st, int line) {
  follow(st.warnings.ifs, st.control.if_stack, line);
  follow(st.warnings.whiles, st.control.while_stack, line);
  follow(st.warnings.fors, st.control.for_stack, line);
}

void report_open_blocks(State& st) {
  // Each with the end label its closing line would have written, which the
  // assembler then finds missing.
  struct Open {
    int line;
    const char* text;
    std::string label;
  };
  std::vector<Open> open;
  for (const OpenedBlock& b : st.warnings.ifs)
    open.push_back({b.line, "`if` is not closed: no `endif` before the end of the source",
                    "if_not_true_" + std::to_string(b.label)});
  for (std::size_t depth = 0; depth < st.warnings.whiles.size(); ++depth)
    open.push_back({st.warnings.whiles[depth].line,
                    "`while` is not closed: no `endwhile` before the end of the source",
                    "while_false_" + std::to_string(st.warnings.whiles[depth].label) + "_" +
                        std::to_string(depth)});
  for (const OpenedBlock& b : st.warnings.fors)
    open.push_back({b.line, "`for` is not closed: no `next` before the end of the source", ""});
  std::stable_sort(open.begin(), open.end(),
                   [](const Open& a, const Open& b) { return a.line < b.line; });
  for (const Open& o : open) warn_at(st, o.line, WarningKind::OpenBlock, o.text, o.label);
}

}  // namespace kiv
