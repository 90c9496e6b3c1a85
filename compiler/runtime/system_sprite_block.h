// sys_PUTSPRITE on the TI-83 and TI-86: the sprite whose data HL points at
// (width, height, one byte per row, leftmost pixel in the top bit) drawn with
// its first row at B = x, C = y, counted from the top left. Every bit is
// drawn: 1 sets its pixel, 0 clears it. The TI-86 draws into its screen
// memory; the TI-83, whose screen is not in memory, draws into the graph
// buffer and then shows the buffer. Rows and columns past the screen's edge
// are left out, and a sprite of width or height 0 draws nothing. HL is
// returned; A, BC, DE, IX and the flags change.
#pragma once

#include <span>
#include <string_view>

#include "profiles.h"

namespace kiv {

std::span<const std::string_view> system_sprite_block(Target target);

}  // namespace kiv
