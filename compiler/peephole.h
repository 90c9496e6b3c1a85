// The peephole pass: drops every empty line and every "  PUSH HL" directly
// followed by "  POP HL" (one pass; a removed pair cannot start a new pair).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sink.h"

namespace kiv {

class Peephole {
 public:
  explicit Peephole(Sink& out) : out_(out) {}
  void line(std::string_view text);
  // Writes the held last line (also when it is empty).
  void finish();

 private:
  Sink& out_;
  std::optional<std::string> current_;
};

}  // namespace kiv
