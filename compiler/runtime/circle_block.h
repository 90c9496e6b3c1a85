// sys_Circle: the midpoint circle outline around D = x, E = y with radius B,
// plotted through its own sys_PointOn. D and E survive; the coordinates wrap
// modulo 256. Under the shells sys_PointOn calls sys_PutPixel (appended
// separately) and plots unclipped; elsewhere it calls the system's point
// routine and leaves out the points off the screen.
#pragma once

#include <span>
#include <string_view>

#include "profiles.h"

namespace kiv {

std::span<const std::string_view> circle_block(Target target);  // 90 lines under the shells

}  // namespace kiv
