// What the ten programs of the tool chain share on their command lines: the
// one version they report, and the refusal of an option they do not know.
#pragma once

#include <ostream>
#include <string_view>

namespace kiv::toolchain {

// The tool chain's version; every program reports it with --version.
inline constexpr std::string_view kVersion = "2.0";

// Exit status of a command line a program refuses.
inline constexpr int kExitUsage = 2;

// "<program> (KIV tool chain) 2.0".
inline void print_version(std::ostream& out, std::string_view program) {
  out << program << " (KIV tool chain) " << kVersion << '\n';
}

// A leading argument that asks for an option: "--" and a word. A file of
// such a name is given as ./--word (or after "--").
inline bool is_long_option(std::string_view arg) { return arg.size() > 2 && arg.starts_with("--"); }

// "<program>: unknown option --werrr (...)", for an option the program
// does not know; the caller exits with kExitUsage.
inline void refuse_option(std::ostream& err, std::string_view program, std::string_view option) {
  err << program << ": unknown option " << option << " (" << program
      << " --help lists the options; a file of that name is ./" << option << ")\n";
}

}  // namespace kiv::toolchain
