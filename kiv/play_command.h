// kiv play's command line.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace kiv::tool {

int play_command(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace kiv::tool
