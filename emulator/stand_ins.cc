/*
 * Finds the include directory at run time, starting from the program's own path.
 */
#include "stand_ins.h"

#include <system_error>

namespace kiv::emu {

std::filesystem::path stand_in_include_dir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // /usr/bin/kiv leads to /usr/share/kiv/emulator, accepted only if ti-85.h is there.
    const std::filesystem::path installed =
        exe.parent_path().parent_path() / "share" / "kiv" / "emulator";
    if (std::filesystem::exists(installed / "ti-85.h", ec)) return installed;
  }
  return KIV_STAND_IN_SOURCE_DIR;
}

}  // namespace kiv::emu
