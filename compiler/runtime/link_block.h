// The link-port routines sys_Rece_By, sys_Send_By and their break test
// sys_Test_Break: one template that each target fills in from its LinkFacts
// (92 lines, 94 on the TI-86). The handshake has no clock and no time-out;
// STO abandons a transfer and hands back K_EXIT in A.
#pragma once

#include <span>
#include <string_view>

#include "profiles.h"

namespace kiv {

std::span<const std::string_view> link_block(Target target);

}  // namespace kiv
