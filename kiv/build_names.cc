/*
 * Works out where a build writes and what its variable is called, and collects warnings for
 * options that change nothing. Without -o every name comes from the source; with a device as -o
 * only the calculator file's path does not; otherwise all come from -o. The paths are only
 * computed here, and nothing is created.
 */
#include "build_names.h"

#include <cctype>
#include <filesystem>

#include "calc_format.h"
#include "profiles.h"
#include "stand_ins.h"

namespace kiv::tool {

namespace {

namespace fs = std::filesystem;

// A calculator file's extension: a dot, two digits or a digit and "x", a
// letter (.82p, .83p, .8xp, .85s, .86p, .89p, .92p ...).
bool calculator_extension(const std::string& ext) {
  // ".83p" and ".8xp" pass; ".asm" fails at its second character, which is no digit.
  return ext.size() == 4 && ext[0] == '.' && std::isdigit(static_cast<unsigned char>(ext[1])) &&
         (std::isdigit(static_cast<unsigned char>(ext[2])) || ext[2] == 'x') &&
         std::isalpha(static_cast<unsigned char>(ext[3]));
}

// "the file of ti83", or "another calculator's file" for an extension no
// target writes.
std::string whose(const std::string& ext) {
  // Several targets may share one extension, so their names are joined with "and".
  std::string names;
  for (const TargetInfo& t : all_targets())
    if (t.extension == ext) names += (names.empty() ? "" : " and ") + std::string(t.name);
  return names.empty() ? "another calculator's file" : "the file of " + names;
}

bool is_device(const fs::path& p) {
  std::error_code ec;
  const fs::file_status s = fs::status(p, ec);
  // A path that does not exist yet, or whose status cannot be read, counts as no device and is
  // treated as an ordinary file name.
  return !ec && fs::exists(s) && !fs::is_regular_file(s) && !fs::is_directory(s);
}

}  // namespace

std::optional<BuildNames> build_names(const BuildRequest& r, std::string& why) {
  const fs::path source(r.source);
  BuildNames n;
  if (r.output.empty()) {
    n.output = fs::path(source).replace_extension(r.target.extension).string();
    n.asm_path = fs::path(source).replace_extension(".asm").string();
    n.variable = source.stem().string();
    return n;
  }
  const fs::path output(r.output);
  n.output = r.output;
  // For /dev/null the .asm would otherwise become /dev/null.asm, and the variable would be called
  // "null".
  if (is_device(output)) {
    n.asm_path = fs::path(source).replace_extension(".asm").string();
    n.variable = source.stem().string();
    return n;
  }
  const std::string ext = lowered_extension(output);
  // For a target that writes .83p, "-o game.86p" is refused and game.83p suggested, while "-o
  // game.bin" passes because .bin does not have a calculator extension's shape.
  if (calculator_extension(ext) && ext != r.target.extension) {
    why = "-o " + r.output + ": " + ext + " is " + whose(ext) + "; a " + std::string(r.target.name) +
          " program is a " + std::string(r.target.extension) + " file (-o " +
          fs::path(output).replace_extension(r.target.extension).string() + ")";
    return std::nullopt;
  }
  // Only the last extension is replaced: out/game.v2.83p gives out/game.v2.asm and the variable
  // "game.v2".
  n.asm_path = fs::path(output).replace_extension(".asm").string();
  n.variable = output.stem().string();
  return n;
}

std::vector<std::string> idle_options(const BuildRequest& r) {
  std::vector<std::string> idle;
  if (r.description && !profile_for(r.target.compiler).description_line) {
    std::string titled;
    // The list is gathered from the profiles, so the message follows them when a target gains or
    // loses its title line.
    for (const TargetInfo& t : all_targets())
      if (profile_for(t.compiler).description_line)
        titled += (titled.empty() ? "" : " and ") + std::string(t.name);
    idle.push_back("--description does nothing for " + std::string(r.target.name) +
                   ": only " + titled + " programs carry a title");
  }
  const bool ours = emu::has_calculator_include(r.target.emulator);
  if (r.emulator && ours)
    idle.push_back("--emulator is no longer needed for " + std::string(r.target.name) +
                   ": the file built with our include file runs on the emulator and is meant for "
                   "the calculator");
  // Matches run_build, which leaves the -I directories out of the include path in just this case.
  if (r.emulator && !ours && !r.include_dirs.empty())
    idle.push_back("-I does nothing with --emulator: the emulator's stand-in include files are used");
  return idle;
}

}  // namespace kiv::tool
