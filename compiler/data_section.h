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
  Count
};

// Lines only grow; nothing is changed or removed once appended. The buffer
// grows as needed and keeps every line whole.
struct DataSection {
  std::vector<std::string> lines;
  std::bitset<static_cast<std::size_t>(Flag::Count)> flags;

  void append(std::string_view line) { lines.emplace_back(line); }
  // True the first time for each flag, and sets it: the caller appends then.
  bool first_request(Flag f) {
    auto i = static_cast<std::size_t>(f);
    if (flags.test(i)) return false;
    flags.set(i);
    return true;
  }
  bool has(Flag f) const { return flags.test(static_cast<std::size_t>(f)); }

  template <typename Lines>
  void append_all(const Lines& block) {
    for (const auto& l : block) append(l);
  }
  // Appends a runtime block the first time its flag is asked for.
  void append_once(Flag f, std::span<const std::string_view> block) {
    if (first_request(f)) append_all(block);
  }
};

// A runtime block is a constant table of its lines; where a target writes a
// different line, an override names the 0-based line and the target's text.
struct LineOverride {
  std::size_t line;
  Target target;
  std::string_view text;
};

// The block's lines as the given target writes them.
std::vector<std::string> block_for(Target target, std::span<const std::string_view> lines,
                                   std::span<const LineOverride> overrides = {});

}  // namespace kiv
