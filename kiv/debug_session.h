// A program on an emulated calculator, driven a step at a time for kiv
// test, kiv debug and kiv play: where each KIV line's code starts, which
// line is running, the gosub frames, keys pressed while it runs, and frames
// of the screen at each end of an interrupt period.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "key_names.h"
#include "machine.h"
#include "pipeline.h"
#include "targets.h"

namespace kiv::tool {

// Compiles and assembles the source for the emulator, reporting on `err`.
std::optional<Prepared> prepare_for_emulator(const std::string& source_path,
                                             const TargetInfo& target, bool inverted,
                                             std::ostream& err);
// The key names the emulated calculator of the target knows.
KeyTable emulator_keys(const TargetInfo& target);

// The T-states of one interrupt period of the emulated calculators: a frame
// of kiv run --gif, kiv test and kiv play is the screen at its end.
inline constexpr uint32_t kFrameTstates = 20'000;

// The screen, a byte a pixel (1 dark), row 0 at the top.
struct Screen {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  bool operator==(const Screen&) const = default;
  bool on(int x, int row) const { return pixels[static_cast<size_t>(row) * width + x] != 0; }
};
Screen screen_of(const emu::Machine& m);

// A call into the program's own code (a gosub).
struct Frame {
  uint16_t target;   // assembled address called
  int caller_line;   // the KIV line of the call
  uint16_t sp;       // the stack pointer just after the call
};

class Session {
 public:
  Session(const Prepared& program, const TargetInfo& target, const emu::RunOptions& options);

  emu::Machine& machine() { return *machine_; }
  const emu::Machine& machine() const { return *machine_; }
  const Prepared& program() const { return program_; }

  // The KIV line running: the last whose code was entered; 0 before any.
  int line() const { return line_; }
  // The assembled address the program is at, when it is in its own code.
  std::optional<uint16_t> address() const;
  // Whether the program is about to run the first instruction of a KIV
  // line's code, and which line.
  int line_starting() const;
  const std::vector<Frame>& frames() const { return frames_; }
  // The label at an assembled address of the program, or "".
  std::string label_at(uint16_t address) const;
  bool label_address(const std::string& name, uint16_t& address) const;
  // The first line at or after `line` whose code starts somewhere; 0: none.
  int line_with_code(int line) const;

  // Executes one instruction (or emulated routine); frames and lines follow.
  void step();
  // Steps until `stop` says so before an instruction, the program ends, or
  // `budget` steps ran; false when the budget ran out.
  bool run_until(const std::function<bool()>& stop, uint64_t budget);

  // Keys the key scans return next, after those already waiting.
  void press(const std::vector<uint8_t>& keys) { machine_->press(keys); }
  // Called with the screen at each end of an interrupt period.
  void on_frame(std::function<void(const Screen&)> f) { frame_ = std::move(f); }

 private:
  const Prepared& program_;
  std::unique_ptr<emu::Machine> machine_;
  std::map<uint16_t, int> line_starts_;  // assembled address -> KIV line
  std::map<uint16_t, std::string> labels_;
  std::vector<Frame> frames_;
  std::function<void(const Screen&)> frame_;
  uint64_t next_frame_ = kFrameTstates;
  int line_ = 0;
  uint16_t last_pc_ = 0, last_sp_ = 0;  // before the last instruction of the program's own
};

}  // namespace kiv::tool
