// The calculator set-ups the emulator runs programs on, one for each target
// of the target list (toolchain/target_list.h), and what the runner needs to
// know about each.
#pragma once

#include <cstdint>
#include <string>

#include "target_list.h"

namespace kiv::emu {

// The emulator calls a target's calculator set-up its profile.
using Profile = kiv::Target;
inline constexpr const auto& kAllProfiles = kiv::kTargets;

// How the two link lines appear at the link port.
enum class LinkWiring {
  // Bits 2 and 3 written pull line 0 and line 1 ($C0 releases, $D4 and $E8
  // pull one line each); a read gives the lines in bits 0 and 1.
  kShellStyle,
  // The TI-83 port 0: bit 0 written pulls line 0 and bit 1 line 1; bit 4
  // is a ROM page bit the system relies on, so a write that clears it is a
  // fault. A read gives the lines in bits 0-1 and again in bits 2-3. (An
  // emulator's port model, not verified on a calculator.)
  kTi83Style,
};

struct ProfileFacts {
  Profile profile;
  bool relocated;             // assembled at 0, run where PROGRAM_ADDR says
  bool starts_with_title;     // the shell starts after a zero-ended title
  uint8_t link_port;
  LinkWiring wiring;
  bool video_memory;          // screen at $FC00 in memory (else a separate LCD)
  int screen_width;           // pixels
  int text_columns;
  bool ti85_keyboard;         // the TI-85/86 key layout, not the TI-82/83 one
};

const ProfileFacts& facts(Profile p);
// "TI82_OSHELL": the target's name in the code, for messages and test names.
std::string profile_name(Profile p);

}  // namespace kiv::emu
