/*
 * Holds the assembly text of a routine that prints A in hexadecimal, with one base listing and a
 * table of lines that differ by target. Both go into one table object, from which the accessor
 * picks the listing of a target.
 */
#include "runtime/disp_hex_block.h"

#include "data_section.h"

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

// 0-based line numbers. The TI-83 and TI-86 call the system's character
// routine; the commented cursor lines name their cursor cell.
constexpr LineOverride kOverrides[] = {
    {14, {Target::TI83, Target::TI86}, "        ROM_CALL(TX_CHARPUT)", "        CALL sys_putc"},
    {16, {Target::TI83, Target::TI86}, ";        ld hl,(CURSOR_ROW)", ";        ld hl,(CURROW)"},
    {18, {Target::TI83, Target::TI86}, ";        ld (CURSOR_ROW),hl", ";        ld (CURROW),hl"},
    {25, {Target::TI83}, "        ROM_CALL(TX_CHARPUT)", "        CALL SYS_PUTC"},
    {25, {Target::TI86}, "        ROM_CALL(TX_CHARPUT)", "        CALL sys_putc"},
    {26, {Target::TI83}, ";        ld hl,(CURSOR_ROW)", " ;       ld hl,(CURROW)"},
    {26, {Target::TI86}, ";        ld hl,(CURSOR_ROW)", ";        ld hl,(CURROW)"},
    {27, {Target::TI83}, ";        inc h", " ;       inc h"},
    {27, {Target::TI86}, ";        inc h", ";        inc h"},
    {28, {Target::TI83}, ";        ld (CURSOR_ROW),hl", " ;       ld (CURROW),hl"},
    {28, {Target::TI86}, ";        ld (CURSOR_ROW),hl", ";        ld (CURROW),hl"},
};

const TargetBlocks kBlocks(kLines, kOverrides);

}  // namespace

// A span owns nothing, so the listings come from the namespace-level kBlocks, not a local.
std::span<const std::string_view> disp_hex_block(Target target) { return kBlocks[target]; }

}  // namespace kiv
