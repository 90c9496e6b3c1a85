/*
 * Holds the sys_disp_hex routine as one template and fills it for each target from the profile's
 * character calls, note text and cursor cell. disp_hex_block then only looks up the finished
 * lines.
 */
#include "runtime/disp_hex_block.h"

#include <string>
#include <string_view>
#include <utility>

#include "runtime/block_template.h"

namespace kiv {

namespace {

// With A = $3C, H keeps $3C while four rotations give $C3, and the mask leaves 3, shown as '3'.
// The second digit is 12: adding 7 skips the characters between '9' and 'A', so 12 + 7 + '0' is
// 'C'. H must survive the first character call, as the second digit is read from it.
constexpr std::string_view kLines[] = {
    "",
    "sys_disp_hex:",
    "        push hl",
    "        ld h,a",
    "        rrca",
    "        rrca",
    "        rrca",
    "        rrca",
    "        and $0f",
    "        cp      10",
    "        jr      c,sys_below102",
    "        add     a,7",
    "sys_below102:",
    "        add     a,'0'",
    "        {put_char}",
    "        ld a,h",
    ";        ld hl,({cursor_cell})",
    ";        inc h",
    ";        ld ({cursor_cell}),hl",
    "        and $0f",
    "        cp      10",
    "        jr      c,sys_below101",
    "        add     a,7",
    "sys_below101:",
    "        add     a,'0'",
    "        {put_char_again}",
    "{note}ld hl,({cursor_cell})",
    "{note}inc h",
    "{note}ld ({cursor_cell}),hl",
    "        pop hl",
    "        ret",
};

// The block's own parameters come from the target's DispHexForms; the
// commented cursor lines name its text cursor cell.
std::string disp_hex_parameter(const Profile& p, std::string_view name) {
  const DispHexForms& f = p.display.hex;
  for (const auto& [key, value] : {std::pair{"put_char", f.put_char},
                                   {"put_char_again", f.put_char_again},
                                   {"cursor_cell", p.cursor.text_cell}, {"note", f.note}})
    if (name == key) return std::string(value);
  return common_parameter(p, name);
}

const BlockTemplate kBlocks(kLines, disp_hex_parameter);

}  // namespace

std::span<const std::string_view> disp_hex_block(Target target) { return kBlocks[target]; }

}  // namespace kiv
