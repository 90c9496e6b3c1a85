// Where the emulator's stand-in include files are: beside an installed kiv
// (share/kiv/emulator), else in the source tree the program was built from.
#pragma once

#include <filesystem>

namespace kiv::emu {

std::filesystem::path stand_in_include_dir();

}  // namespace kiv::emu
