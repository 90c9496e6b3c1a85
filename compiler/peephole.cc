#include "peephole.h"

namespace kiv {

namespace {
constexpr std::string_view kPush = "  PUSH HL";
constexpr std::string_view kPop = "  POP HL";
}  // namespace

void Peephole::line(std::string_view text) {
  if (!holding_) {
    held_.assign(text);
    holding_ = true;
    return;
  }
  if (text == kPop && std::string_view(held_) == kPush) {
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
