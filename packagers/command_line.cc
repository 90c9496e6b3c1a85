/*
 * Holds the checks the packagers make on their arguments before they read or write a file. The
 * first looks at the first argument alone and may end the run; the other two judge a name or a
 * pair of paths. Each prints its own message, so the caller has only to return an exit code.
 */
#include "command_line.h"

#include <ostream>

#include "toolchain.h"

namespace kiv::pack {

std::optional<int> answer_info_request(std::span<const std::string> args,
                                       std::string_view program, std::string_view usage,
                                       std::ostream& out) {
  // Having no arguments is left to the caller: gltext goes on with an empty name, OSHPAK prints
  // its usage.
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

bool base_names_a_file(std::string_view base, std::ostream& out) {
  // "out/prog" leaves "prog", while "dir/" leaves an empty name, which is refused.
  const std::size_t slash = base.rfind('/');
  const std::string_view file = slash == std::string_view::npos ? base : base.substr(slash + 1);
  if (!file.empty() && file != "." && file != "..") return true;
  out << "ERROR: the name \"" << base << "\" names a directory, not a file\n";
  return false;
}

bool output_apart(files::FileStore& files, const std::string& output, const std::string& input,
                  std::ostream& out) {
  if (!files.same_file(output, input)) return true;
  out << "ERROR: " << output << " is " << input << " under another name; nothing written\n";
  return false;
}

}  // namespace kiv::pack
