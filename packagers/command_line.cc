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
  if (first != "--help" && first != "-h") return false;
  out << usage
      << "\n"
         "  -h, --help     print this help and exit\n"
         "      --version  print the version and exit\n"
         "Give a file named like an option with its directory, as ./-h.\n";
  return true;
}

bool base_names_a_file(std::string_view base, std::ostream& out) {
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
