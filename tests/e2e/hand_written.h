// Hand-written programs in the style the compilers emit, for proving the
// harness without them.
#pragma once

#include <string>

#include "e2e_names.h"

namespace e2e {

// The assembly header a compiler writes (after the peephole pass), with the
// description "prog" where the profile has one.
std::string header(Profile p);
// Profile forms of a call, a jump and an operating-system call.
std::string call(Profile p, const std::string& label);
std::string jump(Profile p, const std::string& label);
std::string os_call(Profile p, const std::string& shell_name, const std::string& os_name);
// The lines that turn the label offset in HL into its run-time address.
std::string relocate_hl(Profile p);

}  // namespace e2e
