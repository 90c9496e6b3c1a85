#include "peephole.h"

namespace kiv {

void Peephole::line(std::string_view text) {
  if (!current_) {
    current_ = std::string(text);
    return;
  }
  std::string previous = std::move(*current_);
  current_ = std::string(text);
  if (previous == "  PUSH HL" && *current_ == "  POP HL") {
    previous.clear();
    current_->clear();
  }
  if (!previous.empty()) out_.line(previous);
}

void Peephole::finish() {
  if (current_) out_.line(*current_);
  current_.reset();
}

}  // namespace kiv
