// sys_Circle: the midpoint circle outline around D = x, E = y with radius B,
// plotted through its own sys_PointOn, which calls sys_PutPixel (appended
// separately). D and E survive; the coordinates wrap modulo 256, unclipped.
#pragma once

#include <span>
#include <string_view>

namespace kiv {

std::span<const std::string_view> circle_block();  // 90 lines

}  // namespace kiv
