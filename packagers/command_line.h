// The options every packager answers before it takes its arguments as names:
// --help or -h prints the usage, --version the version, both on stdout with
// exit 0. Only a first argument spelled exactly so counts, so no other
// argument changes meaning, and a file named -h is still reached as ./-h.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "file_store.h"

namespace kiv::pack {

inline constexpr std::string_view kPackagerVersion = "1.0";

// Prints the help (`usage`, then the option lines) or the version line when
// the arguments ask for it; returns whether they did.
bool answer_info_request(std::span<const std::string> args, std::string_view program,
                         std::string_view usage, std::ostream& out);

// Whether the base name names a file: not empty, and not a directory such
// as "/", "dir/", "." or "..", which would put the output at "/.82P".
// Reports on `out` when it does not.
bool base_names_a_file(std::string_view base, std::ostream& out);

// Whether `output` is a file of its own, not `input` under another name (a
// link): reports on `out` when it is not; nothing may then be written.
bool output_apart(files::FileStore& files, const std::string& output, const std::string& input,
                  std::ostream& out);

}  // namespace kiv::pack
