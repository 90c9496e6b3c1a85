// The five target profiles as data. Everything that differs between the five
// compiler programs is a field here or a per-target table next to its user.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kiv {

enum class Target { TI85, TI82_OSHELL, TI82_ASH, TI83, TI86 };
inline constexpr std::size_t kTargetCount = 5;

// A value per target, in the order of Target.
template <typename T>
using PerTarget = std::array<T, kTargetCount>;

inline constexpr std::size_t index_of(Target t) { return static_cast<std::size_t>(t); }

struct Profile {
  Target target;
  std::string_view program;            // kiv85, ...
  std::string_view version_line;       // banner line on a compilation
  std::string_view help_version_line;  // banner line on the help path
  std::string_view header_title;       // ";  Program Written in KIV85"
  std::string_view include_file;
  std::string_view defined_symbol;
  int max_x, max_y, max_col, max_row;
  std::string_view origin;             // "0", "$9327", "$D748"
  bool description_line;               // "  .db \"<description>\",0" after the origin
  std::string_view extra_console_line; // "OSHELL" or empty
  std::string_view graph_draw_line;
  std::string_view default_area;       // variable area
  // Call, jump and system-call forms: prefix + label + suffix.
  std::string_view call_prefix, call_suffix;
  std::string_view jump_prefix, jump_suffix;
  std::string_view jump_z_prefix, jump_nz_prefix, cond_jump_suffix;
  std::string_view syscall_prefix, syscall_suffix;
  std::string_view word_read_line;     // HL := word at (HL)
  // Lines after "  LD HL,<label>" that turn an in-program label into its run
  // address (the shells load programs anywhere and relocate by PROGRAM_ADDR).
  std::span<const std::string_view> relocation_lines;
  // Keywords this profile does not offer (they fall through to error 7).
  std::span<const std::string_view> absent_keywords;

  bool offers(std::string_view keyword) const;
  bool relocates() const { return !relocation_lines.empty(); }
  std::string call(std::string_view label) const;
  std::string jump(std::string_view label) const;
  std::string jump_z(std::string_view label) const;
  std::string jump_nz(std::string_view label) const;
  std::string syscall(std::string_view name) const;
};

const Profile& profile_for(Target target);

}  // namespace kiv
