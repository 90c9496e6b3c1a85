/*
 * Compares the first argument with the information options and prints the matching text, leaving
 * every other command line to the caller.
 */
#include "command_line.h"

#include <ostream>

namespace kiv::pack {

bool answer_info_request(std::span<const std::string> args, std::string_view program,
                         std::string_view usage, std::ostream& out) {
  if (args.empty()) return false;
  const std::string& first = args.front();
  if (first == "--version") {
    out << program << " (KIV tool chain) " << kPackagerVersion << '\n';
    return true;
  }
  // Returning false prints nothing, so the caller can go on as if it had not asked.
  if (first != "--help" && first != "-h") return false;
  out << usage
      << "\n"
         "  -h, --help     print this help and exit\n"
         "      --version  print the version and exit\n"
         "Give a file named like an option with its directory, as ./-h.\n";
  return true;
}

}  // namespace kiv::pack
