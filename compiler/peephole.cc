#include "peephole.h"

namespace kiv {

void Peephole::line(std::string_view text) {
  if (!holding_) {
    held_.assign(text);
    holding_ = true;
    return;
  }
  if (held_ == "  PUSH HL" && text == "  POP HL") {
    // Both go; the empty text left behind cannot start a new pair.
    held_.clear();
    return;
  }
  if (!held_.empty()) out_.line(held_);
  held_.assign(text);
}

void Peephole::finish() {
  if (holding_) out_.line(held_);
  holding_ = false;
  held_.clear();
}

}  // namespace kiv
