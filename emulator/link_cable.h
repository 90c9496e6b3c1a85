// The link cable between two calculators: two lines, each low while either
// end pulls it (wired AND).
#pragma once

#include <array>
#include <cstdint>

#include "profile.h"

namespace kiv::emu {

class LinkCable {
 public:
  // `lines`: bit 0 pulls line 0, bit 1 pulls line 1.
  void pull(int end, uint8_t lines) { pulled_[end] = lines & 3; }
  // Bit set: the line is released (high).
  uint8_t lines() const { return 3 & ~(pulled_[0] | pulled_[1]); }

 private:
  std::array<uint8_t, 2> pulled_{};
};

// The lines a value written to the link port pulls.
uint8_t lines_pulled(LinkWiring wiring, uint8_t written);
inline constexpr uint8_t kTi83RomPageBit = 0x10;
// False for a write that clears the TI-83's ROM page bit.
bool keeps_rom_page(LinkWiring wiring, uint8_t written);
// What a read of the link port gives for the line state `lines`.
uint8_t port_reading(LinkWiring wiring, uint8_t lines, uint8_t written);

}  // namespace kiv::emu
