#include "profiles.h"

#include <algorithm>

namespace kiv {

namespace {

constexpr std::string_view kShellRelocation[] = {
    "  PUSH DE", "  LD DE,(PROGRAM_ADDR)", "  ADD HL,DE", "  POP DE"};

constexpr std::string_view kZShellAbsent[] = {"altgraph_on", "altgraph_off", "writeto_lcd",
                                              "writeto_mem"};
constexpr std::string_view kTi82Absent[] = {"circle", "writeto_lcd", "writeto_mem"};
constexpr std::string_view kOsAbsent[] = {
    "rand",    "save_rand", "get_rand",  "sprite",     "circle",       "cleartext",
    "apd_reset", "chk_on",  "chk_off",   "warp_on",    "warp_off",     "power_down",
    "inc",     "dec",       "altgraph_on", "altgraph_off"};

Profile shell_profile(Target t) {
  Profile p{};
  p.target = t;
  p.max_x = 94;
  p.max_y = 63;
  p.max_col = 15;
  p.max_row = 7;
  p.origin = "0";
  p.description_line = true;
  p.graph_draw_line = "  SET 0,(IY+03)";
  p.default_area = "GRAPH_MEM";
  p.call_prefix = "  CALL_(";
  p.call_suffix = ")";
  p.jump_prefix = "  JUMP_(";
  p.jump_suffix = ")";
  p.jump_z_prefix = "  JUMP_Z(";
  p.jump_nz_prefix = "  JUMP_NZ(";
  p.cond_jump_suffix = ")";
  p.syscall_prefix = "  ROM_CALL(";
  p.syscall_suffix = ")";
  p.word_read_line = "  CALL LD_HL_MHL";
  p.relocation_lines = kShellRelocation;
  p.absent_keywords = kTi82Absent;
  return p;
}

Profile os_profile(Target t) {
  Profile p{};
  p.target = t;
  p.max_y = 63;
  p.max_row = 7;
  p.description_line = false;
  p.default_area = "PLOTSSCREEN";
  p.call_prefix = "  CALL ";
  p.jump_prefix = "  JP ";
  p.jump_z_prefix = "  JP Z,";
  p.jump_nz_prefix = "  JP NZ,";
  p.syscall_prefix = "  CALL ";
  p.word_read_line = "  CALL SYS_LDHLIND";
  p.absent_keywords = kOsAbsent;
  return p;
}

PerTarget<Profile> make_profiles() {
  Profile ti85 = shell_profile(Target::TI85);
  ti85.program = "kiv85";
  ti85.version_line = "                                Version 85.1.5";
  ti85.help_version_line = ti85.version_line;
  ti85.header_title = ";  Program Written in KIV85";
  ti85.include_file = "ti-85.h";
  ti85.defined_symbol = "TI85-ZSHELL";
  ti85.max_x = 127;
  ti85.max_col = 20;
  ti85.absent_keywords = kZShellAbsent;

  Profile oshell = shell_profile(Target::TI82_OSHELL);
  oshell.program = "kiv82-oshell";
  oshell.version_line = "                                Version 82.1.5";
  oshell.help_version_line = "                              Version 82.1.5";
  oshell.header_title = ";  Program Written in KIV82";
  oshell.include_file = "TI-82Osh.h";
  oshell.defined_symbol = "TI82-OSHELL";
  oshell.extra_console_line = "OSHELL";

  Profile ash = oshell;
  ash.target = Target::TI82_ASH;
  ash.program = "kiv82-ash";
  ash.include_file = "TI-82Ash.h";
  ash.defined_symbol = "TI82-ASH";
  ash.extra_console_line = "";
  ash.description_line = false;

  Profile ti83 = os_profile(Target::TI83);
  ti83.program = "kiv83";
  ti83.version_line = "                                Version 83.1.5";
  ti83.help_version_line = ti83.version_line;
  ti83.header_title = ";  Program Written in KIV83";
  ti83.include_file = "ti-83.h";
  ti83.defined_symbol = "TI83-OS";
  ti83.max_x = 94;
  ti83.max_col = 15;
  ti83.origin = "$9327";
  ti83.graph_draw_line = "  SET GRAPHDRAW,(IY+GRAPHFLAGS)";

  Profile ti86 = os_profile(Target::TI86);
  ti86.program = "kiv86";
  ti86.version_line = "                                Version 86.1.5";
  ti86.help_version_line = ti86.version_line;
  ti86.header_title = ";  Program Written in KIV86";
  ti86.include_file = "ti-86.h";
  ti86.defined_symbol = "TI86-OS";
  ti86.max_x = 127;
  ti86.max_col = 20;
  ti86.origin = "$D748";
  ti86.graph_draw_line = ";  SET GRAPHDRAW,(IY+GRAPHFLAGS)  ;*** TI gives no info on flags! ***";

  return {ti85, oshell, ash, ti83, ti86};
}

std::string joined(std::string_view a, std::string_view b, std::string_view c) {
  std::string s;
  s.reserve(a.size() + b.size() + c.size());
  s.append(a).append(b).append(c);
  return s;
}

}  // namespace

bool Profile::offers(std::string_view keyword) const {
  return std::find(absent_keywords.begin(), absent_keywords.end(), keyword) ==
         absent_keywords.end();
}

std::string Profile::call(std::string_view label) const {
  return joined(call_prefix, label, call_suffix);
}
std::string Profile::jump(std::string_view label) const {
  return joined(jump_prefix, label, jump_suffix);
}
std::string Profile::jump_z(std::string_view label) const {
  return joined(jump_z_prefix, label, cond_jump_suffix);
}
std::string Profile::jump_nz(std::string_view label) const {
  return joined(jump_nz_prefix, label, cond_jump_suffix);
}
std::string Profile::syscall(std::string_view name) const {
  return joined(syscall_prefix, name, syscall_suffix);
}

const Profile& profile_for(Target target) {
  static const PerTarget<Profile> profiles = make_profiles();
  return profiles[index_of(target)];
}

}  // namespace kiv
