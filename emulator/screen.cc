/*
 * Reads one pixel, from screen memory or from the separate display.
 */
#include "screen.h"

#include "memory_map.h"

namespace kiv::emu {

bool screen_pixel(const ProfileFacts& facts, const std::vector<uint8_t>& memory,
                  const Display& display, int x, int row) {
  if (!facts.video_memory) return display.pixel(x, row);
  if (x < 0 || x >= facts.screen_width || row < 0 || row >= Display::kPixelRows) return false;
  // x = 10, row = 2 tests mask $20 at offset 33.
  return memory[map::kVideoMemory + row * 16 + x / 8] & (0x80 >> (x & 7));
}

}  // namespace kiv::emu
