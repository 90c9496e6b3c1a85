// sys_disp_hex: shows A as two hexadecimal digits at the text cursor, keeping
// HL. The cursor lines are comments on purpose: the character routine already
// advances the cursor. The TI-83/86 lines that differ include the letter case
// of the two character calls.
#pragma once

#include <span>
#include <string_view>

#include "profiles.h"

namespace kiv {

std::span<const std::string_view> disp_hex_block(Target target);

}  // namespace kiv
