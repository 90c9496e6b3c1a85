/*
 * Holds one constant table of facts about each target calculator: limits, names, key, cursor,
 * screen and link settings, and the assembly text that differs between them. Small constants
 * shared by several targets are defined first and put into the table, which is built and checked
 * for order while compiling. At run time profile_for picks an entry by the target's index, and the
 * Profile methods wrap a label in that entry's prefix and suffix to give a finished assembly line.
 * Nothing here changes after compilation.
 */
#include "profiles.h"

namespace kiv {

namespace {

// Shared by the TI-85 and both TI-82 entries. These forms are macro calls, so the closing
// parenthesis has to come from a suffix: call("x") gives "  CALL_(x)". One suffix serves both
// conditional jumps.
constexpr CallForms kShellForms = {
    .call_prefix = "  CALL_(",
    .call_suffix = ")",
    .jump_prefix = "  JUMP_(",
    .jump_suffix = ")",
    .jump_z_prefix = "  JUMP_Z(",
    .jump_nz_prefix = "  JUMP_NZ(",
    .cond_jump_suffix = ")",
    .syscall_prefix = "  ROM_CALL(",
    .syscall_suffix = ")",
};

// The suffixes are left out because plain instructions need nothing after the label: jump("a")
// gives "  JP a". The conditional prefixes already end in the comma that separates condition and
// label.
constexpr CallForms kSystemForms = {
    .call_prefix = "  CALL ",
    .jump_prefix = "  JP ",
    .jump_z_prefix = "  JP Z,",
    .jump_nz_prefix = "  JP NZ,",
    .syscall_prefix = "  CALL ",
};

constexpr std::string_view kShellWordRead = "  CALL LD_HL_MHL";
constexpr std::string_view kSystemWordRead = "  CALL SYS_LDHLIND";

constexpr KeyForms kShellKeys = {"  CALL GET_KEY", "", false};
// Differs from kShellKeys only in the last flag, as the two system forms below differ from each
// other. It is the TI-82 entries that use it; the TI-83 takes kSystem83Keys.
constexpr KeyForms kShell83Keys = {"  CALL GET_KEY", "", true};
constexpr KeyForms kSystem83Keys = {"  CALL SYS_GETK", "  EI", true};
constexpr KeyForms kSystem86Keys = {"  CALL SYS_GETK", "  EI", false};

// Filled by position, and the two flags are both plain true or false, so swapping them still
// compiles. They are exactly opposite between this and the TI-82 form.
constexpr CursorForms kTi85Cursor = {"CURSOR_ROW", "CURSOR_X", true, false};
constexpr CursorForms kTi82Cursor = {"CURSOR_ROW", "CURSOR_X", false, true};
constexpr CursorForms kSystemCursor = {"CURROW", "PENCOL", false, false};

// The hex texts carry no indent of their own, while hex_call_line is a whole line that starts with
// its two spaces.
constexpr DisplayCalls kShellCalls = {
    .text = "D_ZT_STR",
    .menu = "D_ZM_STR",
    .deci = "D_HL_DECI",
    .char_m = "M_CHARPUT",
    .char_tx = "TX_CHARPUT",
    .char_tr = "TR_CHARPUT",
    .hex_call_line = "  CALL_(sys_disp_hex);",
    .deci_setup_line = "",
    .hex = {.put_char = "ROM_CALL(TX_CHARPUT)",
            .put_char_again = "ROM_CALL(TX_CHARPUT)",
            .note = ";        "},
};
constexpr DisplayCalls kTi83Calls = {
    .text = "SYS_PUTS",
    .menu = "SYS_VPUTS",
    .deci = "SYS_DISPHL",
    .char_m = "SYS_VPUTMAP",
    .char_tx = "SYS_PUTC",
    .char_tr = "SYS_PUTMAP",
    .hex_call_line = "  CALL sys_disp_hex",
    .deci_setup_line = "",
    .hex = {.put_char = "CALL sys_putc", .put_char_again = "CALL SYS_PUTC", .note = " ;       "},
};
// Starts as a copy of the TI-83 calls, so an edit there also reaches the TI-86, except for the
// three fields set here.
constexpr DisplayCalls kTi86Calls = [] {
  DisplayCalls c = kTi83Calls;
  // XOR A sets A to zero in one byte and also clears the carry flag; the TI-83 has no such line.
  c.deci_setup_line = "  XOR A";
  c.hex.put_char_again = "CALL sys_putc";
  c.hex.note = ";        ";
  return c;
}();

// The TI-85 and TI-86 link port is port 7: $C0 releases both lines, $D4
// pulls line 0 and $E8 line 1. The TI-82 link port is port 0 with the same
// values. The TI-83 port 0 pulls line 0 with bit 0 and line 1 with bit 1 of a
// write, while bit 4 selects a ROM page the system relies on and must stay 1;
// a read gives the lines in bits 0-1 and again in bits 2-3, so the receive
// side may shift its reads down by two. This port model is not verified on a
// calculator. The shells read the key from its cell; the TI-83 and TI-86
// call the system's key scan, which on the TI-86 does not keep HL.
constexpr LinkFacts kTi85Link = {
    .port = "7",
    .release = "$C0",
    .release_next = "$c0",
    .pull0 = "$D4",
    .pull1 = "$E8",
    .read_shift = "",
    .wait_call_tail = "",
    .read_key = "  LD A,($8001)",
    .receive_call = "  CALL_(sys_Rece_By);",
    .send_call = "  CALL_(sys_Send_By);",
};
// Only the port differs from the TI-85, so a change to any other field of kTi85Link changes both
// TI-82 entries too.
constexpr LinkFacts kTi82Link = [] {
  LinkFacts l = kTi85Link;
  l.port = "0";
  return l;
}();
// $1C is 0001 1100 in binary: bit 4 is set and bits 0-1 are clear, so neither line is pulled. $1D
// adds bit 0 and $1E adds bit 1, and bit 4 stays 1 in all three. In read_shift each doubled
// backslash is a single one in the text, and the two shifts turn a read ending in 0101 into one
// ending in 01.
constexpr LinkFacts kTi83Link = {
    .port = "0",
    .release = "$1C",
    .release_next = "$1C",
    .pull0 = "$1D",
    .pull1 = "$1E",
    .read_shift = " \\ sra a\\ sra a",
    .wait_call_tail = " ",
    .read_key = "  CALL SYS_GETK",
    .receive_call = "  CALL sys_Rece_By;",
    .send_call = "  CALL sys_Send_By",
};
constexpr LinkFacts kTi86Link = [] {
  LinkFacts l = kTi85Link;
  // Three lines in one string. The pair around the call keeps HL, and since the call stands
  // between them the peephole pass does not take them for a removable pair.
  l.read_key = "  PUSH HL\n  CALL SYS_GETK\n  POP HL";
  l.receive_call = "  CALL sys_Rece_By";
  l.send_call = "  CALL sys_Send_By";
  return l;
}();

// Each profile takes its program's name from the target list.
constexpr PerTarget<Profile> named(PerTarget<Profile> profiles) {
  // Works on its own copy of the table and looks the name up by the entry's target, so each entry
  // must set target; a program written in the table by hand would be overwritten.
  for (Profile& p : profiles) p.program = names_of(p.target).program;
  return profiles;
}

// A field an entry leaves out keeps the default of Profile, as origin does for the shell targets.
// Named fields must follow the order in which Profile declares them, or the table does not
// compile. The two TI-82 entries are separate copies, so a change meant for both has to be made
// twice.
constexpr PerTarget<Profile> kProfiles = named({{
    {
        .target = Target::TI85,
        .machine = "the TI-85 under ZShell",
        .version_line = "                                Version 85.1.5",
        .help_version_line = "                                Version 85.1.5",
        .header_title = ";  Program Written in KIV85",
        .include_file = "ti-85.h",
        .defined_symbol = "TI85-ZSHELL",
        .max_x = 127,
        .max_col = 20,
        .description_line = true,
        .default_area = "GRAPH_MEM",
        .forms = kShellForms,
        .word_read_line = kShellWordRead,
        .relocates_labels = true,
        .pixel_routines = true,
        .keys = kShellKeys,
        .cursor = kTi85Cursor,
        .display = kShellCalls,
        .link = kTi85Link,
    },
    {
        .target = Target::TI82_OSHELL,
        .machine = "the TI-82 under OShell-82",
        .version_line = "                                Version 82.1.5",
        .help_version_line = "                              Version 82.1.5",
        .header_title = ";  Program Written in KIV82",
        .include_file = "TI-82Osh.h",
        .defined_symbol = "TI82-OSHELL",
        .max_x = 94,
        .max_col = 15,
        .description_line = true,
        .extra_console_line = "OSHELL",
        .default_area = "GRAPH_MEM",
        .forms = kShellForms,
        .word_read_line = kShellWordRead,
        .relocates_labels = true,
        .pixel_routines = true,
        .keys = kShell83Keys,
        .cursor = kTi82Cursor,
        .display = kShellCalls,
        .link = kTi82Link,
    },
    {
        .target = Target::TI82_ASH,
        .machine = "the TI-82 under Ash",
        .version_line = "                                Version 82.1.5",
        .help_version_line = "                              Version 82.1.5",
        .header_title = ";  Program Written in KIV82",
        .include_file = "TI-82Ash.h",
        .defined_symbol = "TI82-ASH",
        .max_x = 94,
        .max_col = 15,
        .default_area = "GRAPH_MEM",
        .forms = kShellForms,
        .word_read_line = kShellWordRead,
        .relocates_labels = true,
        .pixel_routines = true,
        .keys = kShell83Keys,
        .cursor = kTi82Cursor,
        .display = kShellCalls,
        .link = kTi82Link,
    },
    {
        .target = Target::TI83,
        .machine = "the TI-83",
        .version_line = "                                Version 83.1.5",
        .help_version_line = "                                Version 83.1.5",
        .header_title = ";  Program Written in KIV83",
        .include_file = "ti-83.h",
        .defined_symbol = "TI83-OS",
        .max_x = 94,
        .max_col = 15,
        .origin = "$9327",
        .graph_draw_line = "  SET GRAPHDRAW,(IY+GRAPHFLAGS)",
        .default_area = "PLOTSSCREEN",
        .forms = kSystemForms,
        .word_read_line = kSystemWordRead,
        .relocates_labels = false,
        .pixel_routines = false,
        // The TI-83's screen is not in memory: sprites go through the graph buffer.
        .draw_buffer = "PLOTSSCREEN",
        .draw_row_bytes = 12,
        .draw_show = "SYS_GRBUFCPY",
        .seed_mixes_refresh = true,
        .draws_into_default_area = true,
        .runs_a_copy = true,
        .keys = kSystem83Keys,
        .cursor = kSystemCursor,
        .display = kTi83Calls,
        .link = kTi83Link,
    },
    {
        .target = Target::TI86,
        .machine = "the TI-86",
        .version_line = "                                Version 86.1.5",
        .help_version_line = "                                Version 86.1.5",
        .header_title = ";  Program Written in KIV86",
        .include_file = "ti-86.h",
        .defined_symbol = "TI86-OS",
        .max_x = 127,
        .max_col = 20,
        .origin = "$D748",
        // The TI-86 flag is not documented, so the line stays a comment.
        .graph_draw_line = ";  SET GRAPHDRAW,(IY+GRAPHFLAGS)  ;*** TI gives no info on flags! ***",
        .default_area = "PLOTSSCREEN",
        .forms = kSystemForms,
        .word_read_line = kSystemWordRead,
        .relocates_labels = false,
        .pixel_routines = false,
        .draw_buffer = "$FC00",
        .seed_mixes_refresh = true,
        .keys = kSystem86Keys,
        .cursor = kSystemCursor,
        .display = kTi86Calls,
        .link = kTi86Link,
    },
}});

// The table is in Target order; profile_for relies on it.
constexpr bool in_target_order() {
  // Looks up each target as profile_for does: with the TI-83 and TI-86 entries swapped, the
  // TI-83's slot would hold the TI-86 and the result is false.
  for (Target t : kTargets)
    if (kProfiles[index_of(t)].target != t) return false;
  return true;
}
// Stops the build when an entry is out of place; otherwise a target would silently get another
// calculator's facts.
static_assert(in_target_order());

// Reserving the full length first means the three appends never have to grow the string again.
std::string joined(std::string_view a, std::string_view b, std::string_view c) {
  std::string s;
  s.reserve(a.size() + b.size() + c.size());
  s.append(a).append(b).append(c);
  return s;
}

}  // namespace

std::string Profile::call(std::string_view label) const {
  return joined(forms.call_prefix, label, forms.call_suffix);
}
std::string Profile::jump(std::string_view label) const {
  return joined(forms.jump_prefix, label, forms.jump_suffix);
}
// On the TI-85 jump_z("done") gives "  JUMP_Z(done)".
std::string Profile::jump_z(std::string_view label) const {
  return joined(forms.jump_z_prefix, label, forms.cond_jump_suffix);
}
std::string Profile::jump_nz(std::string_view label) const {
  return joined(forms.jump_nz_prefix, label, forms.cond_jump_suffix);
}
// With the system forms this gives the same text as call, since both prefixes are "  CALL "; with
// the shell forms syscall("CLEARLCD") gives "  ROM_CALL(CLEARLCD)".
std::string Profile::syscall(std::string_view name) const {
  return joined(forms.syscall_prefix, name, forms.syscall_suffix);
}

// The reference points into the constant table, so it stays valid for the whole run and can be
// kept.
const Profile& profile_for(Target target) { return kProfiles[index_of(target)]; }

}  // namespace kiv
