// The peephole pass: drops every empty line and every "  PUSH HL" directly
// followed by "  POP HL" (one pass; a removed pair cannot start a new pair).
// It is a sink itself, so it runs on the lines as they are produced.
#pragma once

#include <string_view>

#include "sink.h"

namespace kiv {

inline constexpr std::string_view kPush = "  PUSH HL";
inline constexpr std::string_view kPop = "  POP HL";

class Peephole : public Sink {
 public:
  explicit Peephole(Sink& out) : out_(out) {}
  void line(std::string_view text) override;
  // Passed on at once, but behind a held "  PUSH HL": that line still
  // belongs to the source line before.
  void source_line(int n) override;
  // Writes the held last line (also when it is empty).
  void finish();

 private:
  // Only two lines ever wait for the next one: a "  PUSH HL", which the
  // next line may cancel, and an empty line, which goes unless it is the
  // last. Any other line is passed on at once, uncopied.
  enum class Held { Nothing, Push, Empty };
  void pass_pending_line();

  Sink& out_;
  Held held_ = Held::Nothing;
  int pending_line_ = -1;  // a source line waiting behind the held line
};

}  // namespace kiv
