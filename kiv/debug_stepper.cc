/*
 * Decides when a running Session should pause. run() hands Session::run_until a condition that
 * tries the watches, then the breakpoints, then the goal of the mode, and the first to hold fills
 * in the Stop. Breakpoint numbers are positions in the vector plus 1, so entries must not be
 * erased.
 */
#include "debug_stepper.h"

namespace kiv::tool {

void Stepper::watch(const std::string& form, const Place& place) {
  watches_.push_back({form, place, value_bytes(session_.machine(), place)});
}

bool Stepper::breakpoint_hit(Stop& stop) const {
  const int line = session_.line_starting();
  const std::optional<uint16_t> at = session_.address();
  for (size_t i = 0; i < breakpoints_.size(); ++i) {
    const Breakpoint& b = breakpoints_[i];
    if ((b.line && b.line == line) || (!b.label.empty() && at == b.address)) {
      stop.reason = Stop::Reason::Breakpoint;
      stop.breakpoint = static_cast<int>(i + 1);
      return true;
    }
  }
  return false;
}

// Reports one change at a time and renews the stored bytes of that watch alone; a second changed
// watch is found at the next check.
bool Stepper::watch_changed(Stop& stop) {
  for (Watch& w : watches_) {
    std::vector<uint8_t> now = value_bytes(session_.machine(), w.place);
    if (now == w.bytes) continue;
    stop.reason = Stop::Reason::Watch;
    stop.change = w.form + ": " + value_text(w.place, w.bytes) + " -> " + value_text(w.place, now);
    w.bytes = std::move(now);
    return true;
  }
  return false;
}

Stepper::Stop Stepper::run(Mode mode, uint64_t budget) {
  // Next and Finish compare with the depth at the start. At depth 0 Finish has no gosub to leave
  // and runs on like Continue.
  const size_t depth = session_.frames().size();
  const size_t scans = session_.machine().empty_key_scans();
  Stop stop;
  auto arrived = [&] {
    switch (mode) {
      case Mode::Step:
        return session_.line_starting() != 0;
      case Mode::Next:
        return session_.line_starting() != 0 && session_.frames().size() <= depth;
      case Mode::Finish:
        return session_.frames().size() < depth;
      case Mode::Continue:
        return false;
    }
    return false;
  };
  const bool done = session_.run_until(
      [&] { return watch_changed(stop) || breakpoint_hit(stop) || arrived(); }, budget);
  // These two outcomes replace the reason; otherwise it is what the condition set, or the default
  // Step.
  if (!done) stop.reason = Stop::Reason::Budget;
  else if (!session_.machine().running()) stop.reason = Stop::Reason::Ended;
  stop.waits_for_key = session_.machine().empty_key_scans() > scans;
  return stop;
}

}  // namespace kiv::tool
