// kiv run --gif: an animated picture of a run. A frame is the screen at the
// end of each interrupt period (kFrameTstates), kept when it differs from
// the frame before; the screen at the end of the run closes it. Each pixel
// is a square of kScreenScale, as in the PNG; written with libgif.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "debug_session.h"

namespace kiv::tool {

class GifRecording {
 public:
  // After each step of the machine: takes the frame when a period ended.
  void after_step(const emu::Machine& m);
  // The screen as the run left it.
  void finish(const emu::Machine& m);

  size_t frames() const { return frames_.size(); }
  bool write(const std::string& path, std::string& error) const;

 private:
  struct Kept {
    Screen screen;
    uint64_t period;  // the interrupt period it ended (counted from 1)
  };
  void take(const emu::Machine& m, uint64_t period);

  std::vector<Kept> frames_;
  uint64_t next_end_ = kFrameTstates;
  uint64_t periods_ = 0;
};

}  // namespace kiv::tool
