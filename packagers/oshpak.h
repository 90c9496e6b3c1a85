// OSHPAK: packs <name>.OBJ into <name>.82P as a protected program for the
// OShell-82 shell. Its lower-case name keeps the TI-OS from running it.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "file_store.h"
#include "p82_file.h"

namespace kiv::pack {

P82Variable oshpak_variable(std::string_view name);

// The name OSHPAK works on: its arguments joined by blanks, leading blanks
// removed, the file-name part lower-cased.
std::string oshpak_name(std::span<const std::string> args);

int run_oshpak(std::span<const std::string> args, files::FileStore& files,
               std::ostream& out, std::ostream& err);

}  // namespace kiv::pack
