// The data section: runtime routines, string constants and permanent cells
// collected during the compile and written after the code, behind "; DATA".
// Each runtime routine is appended at most once, guarded by its flag.
#pragma once

#include <bitset>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "profiles.h"

namespace kiv {

enum class Flag : std::size_t {
  Random,       // sys_random2 and the whole get_rand translation
  Link,         // sys_Rece_By, sys_Send_By, sys_Test_Break
  Ade,          // sys_ade
  AsciiNums,    // Sys_ASCIInums
  AsciiUpper,   // Sys_ASCIIupper
  AsciiLower,   // Sys_ASCIIlower
  DispHex,      // sys_disp_hex
  XorPixel,     // sys_XorPixel
  DelPixel,     // sys_DelPixel
  PutPixel,     // sys_PutPixel (pt_on and circle)
  PutSprite,    // sys_PUTSPRITE
  Circle,       // sys_Circle
  Mulemw,       // sys_mulemw ("*" and matrix elements)
  Div16,        // sys_DIV16
  TestEqualB,
  TestEqualW,
  TestGreatB,
  TestGreatW,
  TestLessB,
  TestLessW,
  TestNotEqualB,
  TestNotEqualW,
  TestLessEqualB,
  TestLessEqualW,
  TestGreatEqualB,
  TestGreatEqualW,
  Count
};

// Lines only grow; nothing is changed or removed once appended. The buffer
// grows as needed and keeps every line whole.
struct DataSection {
  using Flags = std::bitset<static_cast<std::size_t>(Flag::Count)>;
  std::vector<std::string> lines;
  Flags flags;

  // Data that is written each time it is asked for: string constants,
  // permanent cells.
  void append(std::string_view line) { lines.emplace_back(line); }
  bool has(Flag f) const { return flags.test(static_cast<std::size_t>(f)); }
  // The one way to append a runtime routine: the first time its flag is asked
  // for, then never again.
  void append_once(Flag f, std::span<const std::string_view> block) {
    const std::size_t bit = static_cast<std::size_t>(f);
    if (flags.test(bit)) return;
    flags.set(bit);
    routines.push_back({f, lines.size(), block.size()});
    for (std::string_view l : block) append(l);
  }

  // Where each runtime routine stands in `lines`, so that the optimiser can
  // leave out one that nothing calls any more.
  struct Routine {
    Flag flag;
    std::size_t first, count;
  };
  std::vector<Routine> routines;
};

}  // namespace kiv
