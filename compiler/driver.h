// The compiler program: command line, banner or help, files, compile, finish.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "profiles.h"

namespace kiv {

// The base name that names <base>.kiv, <base>.asm and <base>.tmp.
std::string base_name(const std::string& argument);
// Description words: arguments 3.. joined by blanks, or the last argument.
std::string description(const std::vector<std::string>& args);

// args excludes the program name. Returns the exit status.
int run_compiler(const Profile& profile, const std::vector<std::string>& args,
                 std::ostream& console);

}  // namespace kiv
