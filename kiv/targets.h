// The targets kiv builds for, those of the target list
// (toolchain/target_list.h), and what it needs to know of each: the compiler
// profile, the emulated calculator, and the calculator file.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "profile.h"
#include "profiles.h"

namespace kiv::tool {

enum class CalcFile {
  kP82Wrap82,    // .82p, a program as WRAP82 packs it (Ash)
  kP82Oshpak,    // .82p, a protected program as OSHPAK packs it (OShell-82)
  kP83HexText,   // .83p, a program holding the object as hex text tokens
  kP86Asm,       // .86p, a program holding $8E $28 and the object
  kS85String,    // .85s, a string holding the object (ZShell)
};

struct TargetInfo {
  std::string_view name;        // as given to --target, from the target list
  Target compiler;
  emu::Profile emulator;        // the same target, as the emulator names it
  CalcFile file;
  std::string_view extension;   // of the calculator file
};

std::span<const TargetInfo> all_targets();
std::optional<TargetInfo> find_target(std::string_view name);
// "ti85, ti82-oshell, ..." for messages.
std::string_view target_names();

}  // namespace kiv::tool
