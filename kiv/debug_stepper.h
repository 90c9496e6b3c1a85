// The moves of a debugger over a Session, for kiv debug's commands and its
// Debug Adapter Protocol mode alike: step, next, finish and continue, with
// breakpoints (KIV lines and labels) and watched values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "debug_session.h"
#include "debug_values.h"

namespace kiv::tool {

class Stepper {
 public:
  struct Breakpoint {
    int line = 0;          // a KIV line whose code starts somewhere, or
    uint16_t address = 0;  // a label's assembled address
    std::string label;
    bool removed() const { return line == 0 && label.empty(); }
  };
  enum class Mode {
    Step,      // to the next KIV line that starts, into a gosub
    Next,      // the same, over a gosub
    Finish,    // until the gosub the program is in returns
    Continue,  // to a breakpoint or a watch
  };
  struct Stop {
    enum class Reason { Step, Breakpoint, Watch, Ended, Budget };
    Reason reason = Reason::Step;
    int breakpoint = 0;          // its number, from 1
    std::string change;          // "x: 1 -> 2"
    bool waits_for_key = false;  // a key scan found no key while it ran
  };

  explicit Stepper(Session& session) : session_(session) {}

  // Numbered from 1 in the order added; a deleted one stays, removed.
  std::vector<Breakpoint>& breakpoints() { return breakpoints_; }
  void watch(const std::string& form, const Place& place);

  // Every mode stops at a breakpoint or a changed watch too, and where the
  // program ends or `budget` steps ran.
  Stop run(Mode mode, uint64_t budget);

 private:
  struct Watch {
    std::string form;
    Place place;
    std::vector<uint8_t> bytes;
  };
  bool breakpoint_hit(Stop& stop) const;
  bool watch_changed(Stop& stop);

  Session& session_;
  std::vector<Breakpoint> breakpoints_;
  std::vector<Watch> watches_;
};

}  // namespace kiv::tool
