// The calculators' own entry points that the emulator serves: each address
// names one of the emulated routines (os_stubs.h). docs/include-files.md
// gives how each address is known.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "profile.h"

namespace kiv::emu {

struct EntryPoint {
  uint16_t address;  // for ZShell's ROM_CALL indexes: the index
  std::string_view routine;
};

// Empty for the set-ups that run on the stand-ins' trap area.
std::span<const EntryPoint> entry_points(Profile p);

// What ZShell's dispatcher at 8C09h runs for the index byte after the call.
std::span<const EntryPoint> zshell_rom_calls();

}  // namespace kiv::emu
