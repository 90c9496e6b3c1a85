#include "command_line.h"

#include <ostream>

#include "toolchain.h"

namespace kiv::pack {

std::optional<int> answer_info_request(std::span<const std::string> args,
                                       std::string_view program, std::string_view usage,
                                       std::ostream& out) {
  if (args.empty()) return std::nullopt;
  const std::string& first = args.front();
  if (first == "--version") {
    toolchain::print_version(out, program);
    return 0;
  }
  if (first != "--help" && first != "-h") {
    if (!toolchain::is_long_option(first)) return std::nullopt;
    toolchain::refuse_option(out, program, first);
    return toolchain::kExitUsage;
  }
  out << usage
      << "\n"
         "  -h, --help     print this help and exit\n"
         "      --version  print the version and exit\n"
         "Give a file named like an option with its directory, as ./-h.\n";
  return 0;
}

}  // namespace kiv::pack
