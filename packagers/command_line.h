// The options every packager answers before it takes its arguments as names:
// --help or -h prints the usage, --version the version, both on stdout with
// exit 0; any other first argument "--word" is refused with exit 2. Only the
// first argument counts, so no other argument changes meaning, and a file
// named -h or --word is still reached as ./-h or ./--word.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "file_store.h"

namespace kiv::pack {

// Prints the help (`usage`, then the option lines) or the version line when
// the arguments ask for it, or refuses an unknown option; returns the exit
// status then, nothing when the arguments are names.
std::optional<int> answer_info_request(std::span<const std::string> args, std::string_view program,
                         std::string_view usage, std::ostream& out);

// The arguments after the options: a first "--" ends them, so that a name
// that begins with "-" can follow it as it is.
inline std::span<const std::string> operands(std::span<const std::string> args) {
  return !args.empty() && args.front() == "--" ? args.subspan(1) : args;
}

// Whether the base name names a file: not empty, and not a directory such
// as "/", "dir/", "." or "..", which would put the output at "/.82P".
// Reports on `out` when it does not.
bool base_names_a_file(std::string_view base, std::ostream& out);

// Whether `output` is a file of its own, not `input` under another name (a
// link): reports on `out` when it is not; nothing may then be written.
bool output_apart(files::FileStore& files, const std::string& output, const std::string& input,
                  std::ostream& out);

}  // namespace kiv::pack
