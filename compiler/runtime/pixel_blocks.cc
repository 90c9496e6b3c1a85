/*
 * Holds three pixel routines as assembly text that differ only in how the mask meets the screen
 * byte.
 */
#include "runtime/pixel_blocks.h"

namespace kiv {

namespace {

// Adding $FC00 turns the offset into a screen address; OR then sets one bit and keeps the other
// seven.
constexpr std::string_view kPutPixel[] = {
    "sys_PutPixel:",
    "        ROM_CALL(FIND_PIXEL)",
    "        ld     de,$FC00",
    "        add    hl,de",
    "        or     (HL)",
    "        ld     (HL),a",
    "  RET",
};

// The mask is inverted and anded in, which clears just that pixel.
constexpr std::string_view kDelPixel[] = {
    "sys_DelPixel:",
    "        ROM_CALL(FIND_PIXEL)",
    "        ld     de,$FC00",
    "        add    hl,de",
    "        xor    $ff",
    "        and    (HL)",
    "        ld     (HL),a",
    "  RET",
};

// XOR flips the pixel, so a second call at the same place restores it.
constexpr std::string_view kXorPixel[] = {
    "sys_XorPixel:",
    "        ROM_CALL(FIND_PIXEL)",
    "        ld     de,$FC00",
    "        add    hl,de",
    "        xor    (HL)",
    "        ld     (HL),a",
    "  RET",
};

}  // namespace

std::span<const std::string_view> put_pixel_block() { return kPutPixel; }
std::span<const std::string_view> del_pixel_block() { return kDelPixel; }
std::span<const std::string_view> xor_pixel_block() { return kXorPixel; }

}  // namespace kiv
