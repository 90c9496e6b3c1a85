#include "runtime/sprite_block.h"

namespace kiv {

namespace {

constexpr std::string_view kPutSprite[] = {
    // y is mirrored to 63 - y: FIND_PIXEL counts rows from the bottom.
    "sys_PUTSPRITE:",
    "      Ld de,VIDEO_MEM",
    "      Ld a,63",
    "      Sub c",
    "      Ld c,a",
    // DE := screen address of the first pixel, A := its mask.
    "      Push hl ",
    "      Push hl",
    "      ROM_CALL(FIND_PIXEL)",
    "      Add hl,de",
    "      Ex de,hl",
    // B := width, C := height, IX := first row byte, HL := screen address.
    "      Pop hl",
    "      Ld b,(hl)",
    "      Inc hl",
    "      Ld c,(hl)",
    "      Inc hl",
    "      Push hl",
    "      Pop ix",
    "      Ex de,hl",
    // Each row starts from the saved mask and address.
    "sys_PS_NewRow:",
    "      Push bc",
    "      Ld d,(ix)",
    "      Inc ix",
    "      Push af",
    "      Push hl",
    // The bit shifted out of D sets or clears the pixel.
    "sys_PS_NewCol:",
    "      Rl d",
    "      Ld e,a",
    "      Jr nc,sys_PS_NoPixel",
    "      Or (hl)",
    "      Ld (hl),a",
    "      Jr sys_PS_NextPixel",
    "sys_PS_NoPixel:",
    "      Cpl",
    "      And (hl)",
    "      Ld (hl),a",
    // The mask moves one pixel right; past bit 0 the address moves on a byte.
    "sys_PS_NextPixel:",
    "      Ld a,e",
    "      Rrca",
    "      Jr nc,sys_PS_SameByte",
    "      Inc hl",
    "sys_PS_SameByte:",
    "      Djnz sys_PS_NewCol",
    // A screen row is 16 bytes.
    "      Pop hl",
    "      Pop af",
    "      Ld de,16",
    "      Add hl,de",
    "      Pop bc",
    "      Dec c",
    "      Jr nz,sys_PS_NewRow",
    "      Pop hl",
    "      Ret",
};

}  // namespace

std::span<const std::string_view> sprite_block() { return kPutSprite; }

}  // namespace kiv
