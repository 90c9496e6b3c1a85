#include "runtime/disp_hex_block.h"

#include <string>
#include <string_view>
#include <utility>

#include "runtime/block_template.h"

namespace kiv {

namespace {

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

// The values of the block's parameters. The TI-83 and TI-86 call the
// system's character routine; the commented cursor lines name their cursor
// cell.
struct DispHexFacts {
  std::string_view put_char, put_char_again, cursor_cell, note;
};

constexpr DispHexFacts kShellFacts = {.put_char = "ROM_CALL(TX_CHARPUT)",
                                      .put_char_again = "ROM_CALL(TX_CHARPUT)",
                                      .cursor_cell = "CURSOR_ROW",
                                      .note = ";        "};
// In Target order.
constexpr PerTarget<DispHexFacts> kFacts = {{
    kShellFacts,
    kShellFacts,
    kShellFacts,
    {.put_char = "CALL sys_putc", .put_char_again = "CALL SYS_PUTC", .cursor_cell = "CURROW",
     .note = " ;       "},
    {.put_char = "CALL sys_putc", .put_char_again = "CALL sys_putc", .cursor_cell = "CURROW",
     .note = ";        "},
}};

std::string disp_hex_parameter(const Profile& p, std::string_view name) {
  const DispHexFacts& f = kFacts[index_of(p.target)];
  for (const auto& [key, value] : {std::pair{"put_char", f.put_char},
                                   {"put_char_again", f.put_char_again},
                                   {"cursor_cell", f.cursor_cell}, {"note", f.note}})
    if (name == key) return std::string(value);
  return common_parameter(p, name);
}

const BlockTemplate kBlocks(kLines, disp_hex_parameter);

}  // namespace

std::span<const std::string_view> disp_hex_block(Target target) { return kBlocks[target]; }

}  // namespace kiv
