/*
 * Maps calculator addresses to the names of emulated routines, with one constant table per
 * calculator and a separate one for ZShell's dispatcher. The spans handed out point into these
 * tables, which last for the whole run, so callers may keep them.
 */
#include "entry_points.h"

namespace kiv::emu {
namespace {

// Rows are not in address order ($01BE follows $8C36), so a search must not rely on sorting.
constexpr EntryPoint kZShell[] = {
    {0x8C09, "ROM_CALL"},     {0x8C0C, "ZS_CALL_Z"},  {0x8C0F, "ZS_CALL"},
    {0x8C12, "ZS_CALL_NZ"},   {0x8C18, "ZS_CALL_C"},  {0x8C1E, "ZS_CALL_NC"},
    {0x8C24, "ZS_JUMP_Z"},    {0x8C27, "ZS_JUMP"},    {0x8C2A, "ZS_JUMP_NZ"},
    {0x8C30, "ZS_JUMP_C"},    {0x8C36, "ZS_JUMP_NC"}, {0x01BE, "GET_KEY"},
    {0x0033, "LD_HL_MHL"},    {0x0115, "apd_reset"},
};

// Keyed by the byte after a ROM_CALL, not by address: index $09 runs D_HL_DECI. Two indexes may
// share a routine, as $0C and $0D do.
constexpr EntryPoint kZShellIndexes[] = {
    {0x00, "TX_CHARPUT"}, {0x02, "M_CHARPUT"}, {0x03, "D_ZM_STR"},  {0x07, "TR_CHARPUT"},
    {0x08, "CLEARLCD"},   {0x09, "D_HL_DECI"}, {0x0A, "CLEARTEXT"}, {0x0B, "D_ZT_STR"},
    {0x0C, "apd_reset"},  {0x0D, "apd_reset"}, {0x80, "FIND_PIXEL"},
};

constexpr EntryPoint kTi83[] = {
    {0x4755, "CLEARLCD"},    {0x475D, "clear_lcd_and_text"}, {0x470D, "D_ZT_STR"},
    {0x4781, "D_ZM_STR"},    {0x4709, "D_HL_DECI"},          {0x4705, "TX_CHARPUT"},
    {0x4701, "TR_CHARPUT"},  {0x477D, "M_CHARPUT"},          {0x4AE8, "sys_Ipoint"},
    {0x4014, "GET_KEY"},     {0x4000, "LD_HL_MHL"},          {0x4B9C, "graph_buffer_copy"},
    {0x4795, "apd_reset"},   {0x4775, "cursor_home"},
};

// The decimal routine here is decimal_ahl, where the TI-83 table has D_HL_DECI.
constexpr EntryPoint kTi86[] = {
    {0x4A7E, "CLEARLCD"},    {0x4A82, "clear_lcd_and_text"}, {0x4A37, "D_ZT_STR"},
    {0x4AA5, "D_ZM_STR"},    {0x4A33, "decimal_ahl"},        {0x4A2B, "TX_CHARPUT"},
    {0x4A27, "TR_CHARPUT"},  {0x4AA1, "M_CHARPUT"},          {0x4E59, "sys_Ipoint"},
    {0x5371, "GET_KEY"},     {0x4010, "LD_HL_MHL"},          {0x4E39, "graph_buffer_copy"},
    {0x4AB1, "apd_reset"},   {0x4A95, "cursor_home"},
};

}  // namespace

std::span<const EntryPoint> entry_points(Profile p) {
  switch (p) {
    case Profile::TI85: return kZShell;
    case Profile::TI83: return kTi83;
    case Profile::TI86: return kTi86;
    case Profile::TI82_OSHELL:
    case Profile::TI82_ASH: break;
  }
  // The TI-82 set-ups leave the switch by break and get an empty span.
  return {};
}

std::span<const EntryPoint> zshell_rom_calls() { return kZShellIndexes; }

}  // namespace kiv::emu
