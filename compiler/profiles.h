// The target profiles as records, one for each target of the target list
// (toolchain/target_list.h). Everything that differs between the compiler
// programs is a named field here.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "target_list.h"

namespace kiv {

// A value per target, in the order of Target.
template <typename T>
using PerTarget = std::array<T, kTargetCount>;

// A set of targets, for the rows of tables that hold for some targets only.
class TargetSet {
 public:
  constexpr TargetSet(std::initializer_list<Target> targets) {
    for (Target t : targets) bits_ |= bit(t);
  }
  constexpr bool has(Target t) const { return (bits_ & bit(t)) != 0; }
  constexpr TargetSet with(Target t) const {
    TargetSet s = *this;
    s.bits_ |= bit(t);
    return s;
  }
  constexpr bool operator==(const TargetSet&) const = default;

 private:
  static_assert(kTargetCount <= 8, "a TargetSet holds a bit per target in a byte");
  static constexpr std::uint8_t bit(Target t) { return std::uint8_t(1u << index_of(t)); }
  std::uint8_t bits_ = 0;
};

inline constexpr TargetSet kEveryTarget = [] {
  TargetSet all = {};
  for (Target t : kTargets) all = all.with(t);
  return all;
}();
// The targets that run programs under a shell: ZShell, OShell-82 and Ash.
inline constexpr TargetSet kShellTargets = {Target::TI85, Target::TI82_OSHELL, Target::TI82_ASH};
inline constexpr TargetSet kTi82Targets = {Target::TI82_OSHELL, Target::TI82_ASH};
// The targets whose programs call the operating system directly.
inline constexpr TargetSet kSystemTargets = {Target::TI83, Target::TI86};

// Call, jump and system-call forms: prefix + label + suffix.
struct CallForms {
  std::string_view call_prefix, call_suffix = "";
  std::string_view jump_prefix, jump_suffix = "";
  std::string_view jump_z_prefix, jump_nz_prefix, cond_jump_suffix = "";
  std::string_view syscall_prefix, syscall_suffix = "";
};

// How a target reads keys and shows text. The keyboard and the display calls
// split between the shells and the systems; the cursor cells split three ways.
struct KeyForms {
  std::string_view scan;              // the key code into A
  std::string_view before_wait_loop;  // the systems need interrupts on before HALT
  bool ti83_layout;                   // the TI-82/83 keyboard, not the TI-85/86 one
};
// Where the two cursors live and how their words are put together. The
// TI-85 parks the first operand in D; the others park it in H or L, which is
// only safe while the second operand's load leaves HL alone. On the TI-82
// locate_m puts its first operand in the high (vertical) byte, unlike its
// disp menu.
struct CursorForms {
  std::string_view text_cell;
  std::string_view menu_cell;
  bool always_park_in_d;
  bool locate_m_first_high;
};
// What the sys_disp_hex routine (runtime/disp_hex_block.cc) writes for its two
// digits: the shells call TX_CHARPUT through the shell; the TI-83 and TI-86
// call the system's character routine, which the TI-83 spells in capitals the
// second time. `note` leads the routine's three commented cursor lines.
struct DispHexForms {
  std::string_view put_char, put_char_again, note;
};
// System routines of the display modes, and the call of sys_disp_hex (the
// shells' line carries a trailing ';'). The TI-86 shows A:HL in decimal, so A
// is cleared before the call.
struct DisplayCalls {
  std::string_view text, menu, deci, char_m, char_tx, char_tr;
  std::string_view hex_call_line;
  std::string_view deci_setup_line;
  DispHexForms hex;
};

// The values the link block's template takes from a target (see
// runtime/link_block.cc): the port, what a write of each line state puts on
// it, and how the break test reads the key.
struct LinkFacts {
  std::string_view port;          // "7"
  std::string_view release;       // both lines released: "$C0"
  std::string_view release_next;  // the same, as the receive loop spells it before the next bit
  std::string_view pull0, pull1;  // line 0 pulled, line 1 pulled
  std::string_view read_shift;    // after a receive-side read, to bring the lines to bits 0-1
  std::string_view wait_call_tail;  // after the break call of the receive wait
  std::string_view read_key;      // the lines that read the key into A, keeping HL
  // The statements' calls of the block's routines; the shells and the TI-83
  // end some of them with ';'.
  std::string_view receive_call, send_call;
};

struct Profile {
  Target target;
  std::string_view program = "";       // kiv85, ...: from the target list
  std::string_view machine;            // "the TI-85 under ZShell", as the help names it
  std::string_view version_line;       // banner line on a compilation
  std::string_view help_version_line;  // banner line on the help path
  std::string_view header_title;       // ";  Program Written in KIV85"
  std::string_view include_file;
  std::string_view defined_symbol;
  int max_x;
  int max_y = 63;
  int max_col;
  int max_row = 7;
  std::string_view origin = "0";
  bool description_line = false;           // "  .db \"<description>\",0" after the origin
  std::string_view extra_console_line = "";  // "OSHELL" or empty
  std::string_view graph_draw_line = "  SET 0,(IY+03)";
  std::string_view default_area;           // variable area
  CallForms forms;
  std::string_view word_read_line;         // HL := word at (HL)
  // The shells load a program anywhere and run it there, so a label inside
  // the program becomes its run address by adding the word at PROGRAM_ADDR.
  bool relocates_labels;
  // The shells plot through appended pixel routines; the TI-83 and TI-86
  // call the system's point routine instead.
  bool pixel_routines;
  // Where sprite and circle draw without the shells' pixel routines: the
  // buffer's address (a symbol or a number) and its bytes a row (8 pixels a
  // byte, 64 rows), and the system routine that shows the buffer when the
  // buffer is not the screen itself.
  std::string_view draw_buffer = "";
  int draw_row_bytes = 16;
  std::string_view draw_show = "";
  // get_rand mixes the refresh register R into the seed, so that two runs
  // differ; the shells keep the stored seed's documented sequence.
  bool seed_mixes_refresh = false;
  // The system's point routine writes the graph buffer, which is the default
  // variable area (the TI-86's is not established), so drawing there
  // overwrites variables: a warning.
  bool draws_into_default_area = false;
  // The system runs a copy of the program, so what the program writes into
  // itself is gone when it ends: a warning.
  bool runs_a_copy = false;
  KeyForms keys;
  CursorForms cursor;
  DisplayCalls display;
  LinkFacts link;

  std::string call(std::string_view label) const;
  std::string jump(std::string_view label) const;
  std::string jump_z(std::string_view label) const;
  std::string jump_nz(std::string_view label) const;
  std::string syscall(std::string_view name) const;
};

const Profile& profile_for(Target target);

}  // namespace kiv
