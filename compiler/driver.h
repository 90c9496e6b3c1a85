// The compiler program: options, command line, banner or help, files,
// compile, and the output put in place.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "file_store.h"
#include "profiles.h"

namespace kiv {

// The base name that names <base>.kiv and <base>.asm.
std::string base_name(const std::string& argument);
// Description words: arguments 3.. joined by blanks, or the last argument.
std::string description(const std::vector<std::string>& args);

// args excludes the program name. Progress and numbered errors go to
// `console`, warnings to `diagnostics`. Returns the exit status.
int run_compiler(const Profile& profile, const std::vector<std::string>& args,
                 std::ostream& console, std::ostream& diagnostics, files::FileStore& files);

}  // namespace kiv
