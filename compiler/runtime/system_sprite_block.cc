/*
 * Builds the Z80 sprite routine for a target by filling the named places of one assembly template
 * from that target's profile. The template holds the clipping, the address and mask calculation
 * and the pixel loops; the parameter function supplies what differs, such as the row width, the
 * multiplication by it and the buffer. Callers select the finished lines by target.
 */
#include "runtime/system_sprite_block.h"

#include <stdexcept>
#include <string>

#include "runtime/block_template.h"

namespace kiv {

namespace {

// On a 96-pixel screen, x = 90 with a sprite 8 wide leaves 96 - 90 = 6 columns. The first pixel is
// in byte 90 / 8 = 11 of its row, and 90 and 7 = 2 turns the mask from $80 to $20. The counts
// pushed from DE come back in BC, so B counts columns and C rows. Every exit must reach
// sys_PS_Done with only the first HL still on the stack.
constexpr std::string_view kSystemSprite[] = {
    "sys_PUTSPRITE:",
    "      push hl",
    // Nothing to draw from a corner off the screen.
    "      ld a,b",
    "      cp {width}",
    "      jr nc,sys_PS_Done",
    "      ld a,c",
    "      cp {height}",
    "      jr nc,sys_PS_Done",
    // D := the columns and E := the rows that fit on the screen.
    "      ld a,{width}",
    "      sub b",
    "      cp (hl)",
    "      jr c,sys_PS_Wide",
    "      ld a,(hl)",
    "sys_PS_Wide:",
    "      or a",
    "      jr z,sys_PS_Done",
    "      ld d,a",
    "      inc hl",
    "      ld a,{height}",
    "      sub c",
    "      cp (hl)",
    "      jr c,sys_PS_High",
    "      ld a,(hl)",
    "sys_PS_High:",
    "      or a",
    "      jr z,sys_PS_Done",
    "      ld e,a",
    "      inc hl",
    "      push hl",
    "      pop ix",
    "      push de",
    // HL := the buffer byte of the first pixel, A := its mask.
    "      ld h,0",
    "      ld l,c",
    "{row offset}",
    "      ld a,b",
    "      srl a",
    "      srl a",
    "      srl a",
    "      ld e,a",
    "      ld d,0",
    "      add hl,de",
    "      ld de,{buffer}",
    "      add hl,de",
    "      ld a,b",
    "      and 7",
    "      ld b,a",
    "      ld a,$80",
    "      jr z,sys_PS_Mask",
    "sys_PS_Shift:",
    "      rrca",
    "      djnz sys_PS_Shift",
    "sys_PS_Mask:",
    "      pop bc",
    // Each row starts from the saved mask and address; the bit shifted out
    // of D decides each pixel.
    "sys_PS_NewRow:",
    "      push bc",
    "      ld d,(ix+0)",
    "      inc ix",
    "      push af",
    "      push hl",
    "sys_PS_NewCol:",
    "      rl d",
    "      ld e,a",
    "      jr nc,sys_PS_NoPixel",
    "      or (hl)",
    "      ld (hl),a",
    "      jr sys_PS_NextPixel",
    "sys_PS_NoPixel:",
    "      cpl",
    "      and (hl)",
    "      ld (hl),a",
    "sys_PS_NextPixel:",
    "      ld a,e",
    "      rrca",
    "      jr nc,sys_PS_SameByte",
    "      inc hl",
    "sys_PS_SameByte:",
    "      djnz sys_PS_NewCol",
    "      pop hl",
    "      pop af",
    "      ld de,{row bytes}",
    "      add hl,de",
    "      pop bc",
    "      dec c",
    "      jr nz,sys_PS_NewRow",
    "{show}",
    "sys_PS_Done:",
    "      pop hl",
    "      ret",
};

// HL holds y: times 12 (96 pixels a row) or 16 (128).
std::string row_offset(int row_bytes) {
  // Four times y is kept in DE and added to eight times y: y = 5 gives 20 + 40 = 60. DE is free
  // here because the template has already pushed the counts.
  if (row_bytes == 12)
    return "      add hl,hl\n      add hl,hl\n      ld d,h\n      ld e,l\n      add hl,hl\n      add hl,de";
  if (row_bytes == 16) return "      add hl,hl\n      add hl,hl\n      add hl,hl\n      add hl,hl";
  // Only these two widths have a multiplication, so another one throws instead of yielding wrong
  // addresses.
  throw std::logic_error("a sprite buffer of " + std::to_string(row_bytes) + " bytes a row");
}

std::string sprite_parameter(const Profile& p, std::string_view name) {
  if (name == "width") return std::to_string(8 * p.draw_row_bytes);
  if (name == "height") return "64";
  if (name == "row bytes") return std::to_string(p.draw_row_bytes);
  if (name == "row offset") return row_offset(p.draw_row_bytes);
  if (name == "buffer") return std::string(p.draw_buffer);
  // The profile's call line starts with two blanks, which are swapped for the template's six. An
  // empty draw_show means that drawing alone is enough, and no call is written.
  if (name == "show") return p.draw_show.empty() ? "" : "      " + p.syscall(p.draw_show).substr(2);
  return common_parameter(p, name);
}

const BlockTemplate kSystemSprites(kSystemSprite, sprite_parameter);

}  // namespace

std::span<const std::string_view> system_sprite_block(Target target) { return kSystemSprites[target]; }

}  // namespace kiv
