// What kiv build makes of -o, --name and the options a target has no use
// for: the files it writes, the calculator variable's name, and warnings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli.h"

namespace kiv::tool {

struct BuildNames {
  std::string output;    // the calculator file
  std::string asm_path;  // the .asm beside it (beside the source for a device)
  std::string variable;  // the name the variable is made from, before the target's rules
};

// Refuses (nothing, with `why`) an -o whose extension is another
// calculator's file, naming the right one. A name without an extension, or
// a device, is taken as given.
std::optional<BuildNames> build_names(const BuildRequest& r, std::string& why);

// "--description does nothing for ti83: ...", for each option given that
// changes nothing on the request's target.
std::vector<std::string> idle_options(const BuildRequest& r);

}  // namespace kiv::tool
