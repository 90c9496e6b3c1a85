#include "peephole.h"

namespace kiv {

void Peephole::line(std::string_view text) {
  if (held_ == Held::Push) {
    if (text == kPop) {
      // Both go; what is left behind is empty and cannot start a new pair.
      held_ = Held::Empty;
      pass_pending_line();
      return;
    }
    out_.line(kPush);
    pass_pending_line();
  }
  if (text.empty()) {
    held_ = Held::Empty;
  } else if (text == kPush) {
    held_ = Held::Push;
  } else {
    out_.line(text);
    held_ = Held::Nothing;
  }
}

void Peephole::source_line(int n) {
  if (held_ == Held::Push)
    pending_line_ = n;
  else
    out_.source_line(n);
}

void Peephole::pass_pending_line() {
  if (pending_line_ >= 0) out_.source_line(pending_line_);
  pending_line_ = -1;
}

void Peephole::finish() {
  // The last line is written even when it is empty.
  if (held_ == Held::Push) out_.line(kPush);
  pass_pending_line();
  if (held_ == Held::Empty) out_.line("");
  held_ = Held::Nothing;
}

}  // namespace kiv
