/*
 * Translates between a written port byte and the two link lines, according to the wiring.
 */
#include "link_cable.h"

namespace kiv::emu {

uint8_t lines_pulled(LinkWiring wiring, uint8_t written) {
  bool bit2 = written & 0x04, bit3 = written & 0x08;
  // Bits 2 and 3 move down to bits 0 and 1: $08 gives 2.
  if (wiring == LinkWiring::kShellStyle) return static_cast<uint8_t>((bit2 ? 1 : 0) | (bit3 ? 2 : 0));
  return written & 3;
}

bool keeps_rom_page(LinkWiring wiring, uint8_t written) {
  return wiring != LinkWiring::kTi83Style || (written & kTi83RomPageBit);
}

uint8_t port_reading(LinkWiring wiring, uint8_t lines, uint8_t written) {
  if (wiring == LinkWiring::kShellStyle) return static_cast<uint8_t>((written & 0xFC) | lines);
  // The lines appear twice: 2 reads as $0A.
  return static_cast<uint8_t>((lines << 2) | lines);
}

}  // namespace kiv::emu
