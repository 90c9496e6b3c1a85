// An assembled program and the calculator it is meant for.
#pragma once

#include <string>

#include "e2e_names.h"

namespace e2e {

struct Assembly : kiv::as::Assembly {
  Profile profile = Profile::TI85;
};

// Assembles against the emulator's stand-in include files.
Assembly assemble_only(Profile profile, const std::string& asm_text);

}  // namespace e2e
