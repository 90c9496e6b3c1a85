/*
 * Packs an assembled object as a protected TI-82 program. `run_oshpak` makes one name out of all
 * the arguments, and that name gives the input path, the output path and the variable's name.
 * `wrap_object` then does the file work, and its exit code is passed on.
 */
#include "oshpak.h"

#include <ostream>

#include "command_line.h"
#include "var_names.h"
#include "wrap_object.h"

namespace kiv::pack {
namespace {

void print_usage(std::ostream& out) {
  out << "USAGE:  OSHPAK <objfile>\n"
         "Don't include the .OBJ extension.  Output will be <objfile>.82P.\n"
         "It's recommended that you use at least one illegal character such as a lowercase\n"
         "letter, a hyphen, etc in the <objfile> parameter so nobody can simply run the\n"
         "program from the TI-OS.\n";
}

constexpr std::string_view kHelp =
    "Usage: OSHPAK <objfile>\n"
    "Packs <objfile>.OBJ, the raw bytes of an assembled program, into <objfile>.82P,\n"
    "a protected TI-82 program for the OShell-82 shell. All the arguments, joined by\n"
    "blanks, are the name; it is lower-cased after its last '/' so that the TI-OS\n"
    "will not start the program.\n";

}  // namespace

P82Variable oshpak_variable(std::string_view name) {
  return {"Assembly language object for OShell-82 v1", 0x00, kP82TypeProtected,
          std::string(name), {0xFE, 0x82, 0x0F}};
}

std::string oshpak_name(std::span<const std::string> args) {
  std::string line;
  for (const std::string& arg : args) {
    // Compares addresses, not text, so that a repeated argument such as "a a" still gets its
    // blank.
    if (&arg != &args.front()) line += ' ';
    line += arg;
  }
  // With nothing but blanks the search gives npos and the whole line is erased; the empty name
  // then brings up the usage.
  line.erase(0, line.find_first_not_of(' '));
  return lower_file_part(line);
}

int run_oshpak(std::span<const std::string> args, files::FileStore& files,
               std::ostream& out, std::ostream& err) {
  if (const std::optional<int> answered = answer_info_request(args, "OSHPAK", kHelp, out))
    return *answered;
  args = operands(args);
  // Printed after the options are answered, so help and version come without this banner.
  out << "OSHPAK - OShell-82 program packer\n\n";
  const std::string name = oshpak_name(args);
  if (name.empty()) {
    print_usage(out);
    return kExitUsage;
  }
  if (!base_names_a_file(name, out)) return kExitUsage;
  WrapJob job{name + ".OBJ", name + ".82P", oshpak_variable(variable_name(name))};
  const int code = wrap_object(std::move(job), files, out, err);
  if (code == 0) out << "Done\n";
  return code;
}

}  // namespace kiv::pack
