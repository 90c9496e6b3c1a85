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

  // Only two lines ever wait for the next one: a "  PUSH HL", which the
  // next line may cancel, and an empty line, which goes unless it is the
  // last. Any other line is passed on at once, uncopied.
  enum class Held { Nothing, Push, Empty };
  // What waits, so that lines passed on elsewhere can continue from here.
  Held held() const { return held_; }
  void hold(Held h) { held_ = h; }
  // Whether any line came, and whether the first was "  POP HL": the one
  // first line that a "  PUSH HL" held before would have cancelled.
  bool had_line() const { return had_line_; }
  bool began_with_pop() const { return began_with_pop_; }

 private:
  void pass_pending_line();

  Sink& out_;
  Held held_ = Held::Nothing;
  bool had_line_ = false;
  bool began_with_pop_ = false;
  int pending_line_ = -1;  // a source line waiting behind the held line
};

}  // namespace kiv
