// The peephole pass: drops every empty line and every "  PUSH HL" directly
// followed by "  POP HL" (one pass; a removed pair cannot start a new pair).
// It is a sink itself, so it runs on the lines as they are produced.
#pragma once

#include <string>
#include <string_view>

#include "sink.h"

namespace kiv {

class Peephole : public Sink {
 public:
  explicit Peephole(Sink& out) : out_(out) {}
  void line(std::string_view text) override;
  // Writes the held last line (also when it is empty).
  void finish();

 private:
  Sink& out_;
  // The line held back until the next one shows whether it pairs with it;
  // reused, so that no line costs an allocation.
  std::string held_;
  bool holding_ = false;
};

}  // namespace kiv
