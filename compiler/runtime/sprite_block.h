// sys_PUTSPRITE: draws the sprite whose data HL points at (width, height, one
// byte per row, leftmost pixel in the top bit) with its first row at B = x,
// C = y. Every bit is drawn: 1 sets its pixel, 0 clears it. HL is returned.
#pragma once

#include <span>
#include <string_view>

namespace kiv {

std::span<const std::string_view> sprite_block();  // 51 lines

}  // namespace kiv
