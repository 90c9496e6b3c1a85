// WRAP82: packs <NAME>.OBJ, the raw bytes of an assembled TI-82 program, into
// <NAME>.82P for Graph Link.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "file_store.h"
#include "p82_file.h"

namespace kiv::pack {

// The fields WRAP82 writes for a program whose variable is named `name`.
P82Variable wrap82_variable(std::string_view name);

// Runs WRAP82 on its command-line arguments; returns the exit code.
int run_wrap82(std::span<const std::string> args, files::FileStore& files,
               std::ostream& out, std::ostream& err);

}  // namespace kiv::pack
