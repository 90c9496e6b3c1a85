/*
 * Locates the include files at run time: first relative to the running executable, else in source
 * directories fixed at build time. The choice is made anew on each call and for each directory
 * separately.
 */
#include "stand_ins.h"

#include <system_error>

#include "layout.h"

namespace kiv::emu {
namespace {

std::filesystem::path installed_or(const char* dir, const char* probe, const char* source_dir) {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // With dir "include", /usr/bin/kiv gives /usr/share/kiv/include.
    const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "kiv" / dir;
    // Tests for a known file, not just the directory; an error here counts as not found.
    if (std::filesystem::exists(installed / probe, ec)) return installed;
  }
  return source_dir;
}

}  // namespace

std::filesystem::path stand_in_include_dir() {
  return installed_or("emulator", "TI-82Osh.h", KIV_STAND_IN_SOURCE_DIR);
}

std::filesystem::path calculator_include_dir() {
  return installed_or("include", "ti-83.h", KIV_CALCULATOR_INCLUDE_SOURCE_DIR);
}

bool has_calculator_include(Profile p) { return layout(p).real_entry_points; }

std::filesystem::path key_file(Profile p) {
  return calculator_include_dir() / (facts(p).ti85_keyboard ? "keys-85.inc" : "keys-83.inc");
}

std::vector<std::filesystem::path> include_path(Profile p) {
  if (has_calculator_include(p)) return {calculator_include_dir()};
  return {stand_in_include_dir(), calculator_include_dir()};
}

}  // namespace kiv::emu
