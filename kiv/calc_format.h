// Facts of the calculator files that both the writer (calc_file) and the
// reader (calc_file_program) rely on, written once.
#pragma once

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>

namespace kiv::tool {

// A TI-83 assembly program is hex text in a program variable: digit tokens,
// line ends and End.
inline constexpr std::uint8_t kTokenNewline = 0x3F;
inline constexpr std::uint8_t kTokenEnd = 0xD4;
// The system runs a copy of the TI-83's code here.
inline constexpr std::uint16_t kTi83Origin = 0x9327;
// A TI-86 assembly program begins with this marker; its code runs here.
inline constexpr std::uint8_t kTi86AsmMarker[] = {0x8E, 0x28};
inline constexpr std::uint16_t kTi86Origin = 0xD748;

// The extension of `path` in small letters (".83p" for GAME.83P).
inline std::string lowered_extension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace kiv::tool
