// The calculator's pixel screen as the program left it: screen memory at
// $FC00 where the model has it, else the pixels the point routine set.
#pragma once

#include <cstdint>
#include <vector>

#include "display.h"
#include "profile.h"

namespace kiv::emu {

// Row 0 is the top row of the display.
bool screen_pixel(const ProfileFacts& facts, const std::vector<uint8_t>& memory,
                  const Display& display, int x, int row);

}  // namespace kiv::emu
