/*
 * Keeps one constant table of build targets and answers lookups from it by exact, case-sensitive
 * name, with an empty optional for a name that has no row.
 */
#include "targets.h"

namespace kiv::tool {

namespace {

constexpr TargetInfo kTargets[] = {
    {"ti85", Target::TI85, emu::Profile::TI85, CalcFile::kS85String, ".85s"},
    {"ti82-oshell", Target::TI82_OSHELL, emu::Profile::TI82Oshell, CalcFile::kP82Oshpak, ".82p"},
    {"ti82-ash", Target::TI82_ASH, emu::Profile::TI82Ash, CalcFile::kP82Wrap82, ".82p"},
    {"ti83", Target::TI83, emu::Profile::TI83, CalcFile::kP83HexText, ".83p"},
    {"ti86", Target::TI86, emu::Profile::TI86, CalcFile::kP86Asm, ".86p"},
};

}  // namespace

std::span<const TargetInfo> all_targets() { return kTargets; }

std::optional<TargetInfo> find_target(std::string_view name) {
  for (const TargetInfo& t : kTargets)
    if (t.name == name) return t;
  return std::nullopt;
}

// Written out by hand, so a row added or renamed above must be repeated here.
std::string_view target_names() { return "ti85, ti82-oshell, ti82-ash, ti83, ti86"; }

}  // namespace kiv::tool
