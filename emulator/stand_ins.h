// Where the include files are: beside an installed kiv (share/kiv/include
// for the calculators' own, share/kiv/emulator for the stand-ins), else in
// the source tree the program was built from.
#pragma once

#include <filesystem>
#include <vector>

#include "profile.h"

namespace kiv::emu {

// The stand-ins of the set-ups whose real entry points are not known.
std::filesystem::path stand_in_include_dir();
// Our include files with the calculators' own values (ti-85.h, ti-83.h,
// ti-86.h and the key files).
std::filesystem::path calculator_include_dir();
// What a program for `p` is assembled against to run here: the calculator's
// own include file where we have one, else the stand-in (which takes its
// key names from the calculator directory).
std::vector<std::filesystem::path> include_path(Profile p);
// Whether `p` runs on our include file with the calculator's own values.
bool has_calculator_include(Profile p);
// The file naming the calculator's key codes (keys-83.inc, keys-85.inc).
std::filesystem::path key_file(Profile p);

}  // namespace kiv::emu
