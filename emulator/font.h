// The characters the emulated text routines draw: a large font in cells of
// 6 x 8 pixels (5 x 7 drawn) and a small one 4 pixels wide (3 x 5 drawn).
// Our own drawing, not the calculators' fonts (docs/screen.md).
#pragma once

#include <cstdint>
#include <string_view>

namespace kiv::emu {

inline constexpr int kLargeGlyphWidth = 5, kLargeGlyphHeight = 7;
inline constexpr int kLargeCellWidth = 6, kLargeCellHeight = 8;
inline constexpr int kSmallGlyphWidth = 3, kSmallGlyphHeight = 5;
inline constexpr int kSmallCellHeight = 6;

// Whether the glyph of `c` sets pixel (x, row) of its drawing, row 0 at the
// top; a character outside 20h-7Eh is a filled box.
bool large_font_pixel(char c, int x, int row);
bool small_font_pixel(char c, int x, int row);

}  // namespace kiv::emu
