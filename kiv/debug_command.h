// kiv debug: the program on the emulator, stopped and stepped by KIV line,
// driven by commands from the terminal or a file.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace kiv::tool {

// kiv debug's arguments (after "debug"); commands come from `in` unless
// --commands names a file.
int debug_command(std::span<const std::string> args, std::istream& in, std::ostream& out,
                  std::ostream& err);

}  // namespace kiv::tool
