// sys_disp_hex: shows A as two hexadecimal digits at the text cursor, keeping
// HL. The cursor lines are comments on purpose: the character routine already
// advances the cursor. The TI-83/86 lines that differ are below, the letter
// case of the two character calls included.
#pragma once

#include <string_view>

#include "data_section.h"

namespace kiv::disp_hex_block {

inline constexpr std::string_view kLines[] = {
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
    "        ROM_CALL(TX_CHARPUT)",
    "        ld a,h",
    ";        ld hl,(CURSOR_ROW)",
    ";        inc h",
    ";        ld (CURSOR_ROW),hl",
    "        and $0f",
    "        cp      10",
    "        jr      c,sys_below101",
    "        add     a,7",
    "sys_below101:",
    "        add     a,'0'",
    "        ROM_CALL(TX_CHARPUT)",
    ";        ld hl,(CURSOR_ROW)",
    ";        inc h",
    ";        ld (CURSOR_ROW),hl",
    "        pop hl",
    "        ret",
};

// 0-based line numbers.
inline constexpr LineOverride kOverrides[] = {
    {14, Target::TI83, "        CALL sys_putc"},
    {16, Target::TI83, ";        ld hl,(CURROW)"},
    {18, Target::TI83, ";        ld (CURROW),hl"},
    {25, Target::TI83, "        CALL SYS_PUTC"},
    {26, Target::TI83, " ;       ld hl,(CURROW)"},
    {27, Target::TI83, " ;       inc h"},
    {28, Target::TI83, " ;       ld (CURROW),hl"},
    {14, Target::TI86, "        CALL sys_putc"},
    {16, Target::TI86, ";        ld hl,(CURROW)"},
    {18, Target::TI86, ";        ld (CURROW),hl"},
    {25, Target::TI86, "        CALL sys_putc"},
    {26, Target::TI86, ";        ld hl,(CURROW)"},
    {27, Target::TI86, ";        inc h"},
    {28, Target::TI86, ";        ld (CURROW),hl"},
};

}  // namespace kiv::disp_hex_block
