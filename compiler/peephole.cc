#include "peephole.h"

namespace kiv {

void Peephole::line(std::string_view text) {
  if (held_ == Held::Push) {
    if (text == kPop) {
      // Both go; what is left behind is empty and cannot start a new pair.
      held_ = Held::Empty;
      return;
    }
    out_.line(kPush);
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

void Peephole::finish() {
  // The last line is written even when it is empty.
  if (held_ == Held::Push) out_.line(kPush);
  if (held_ == Held::Empty) out_.line("");
  held_ = Held::Nothing;
}

}  // namespace kiv
