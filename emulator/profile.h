// The five calculator set-ups the emulator runs programs on, and what the runner
// needs to know about each.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

namespace kiv::emu {

enum class Profile { TI85, TI82Oshell, TI82Ash, TI83, TI86 };

inline constexpr std::array<Profile, 5> kAllProfiles = {
    Profile::TI85, Profile::TI82Oshell, Profile::TI82Ash, Profile::TI83, Profile::TI86};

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
  const char* name;           // for messages and test names
  const char* compiler;       // the compiler program
  const char* include_file;   // named by the assembly header
  bool relocated;             // assembled at 0, run where PROGRAM_ADDR says
  bool starts_with_title;     // the shell starts after a zero-ended title
  uint8_t link_port;
  LinkWiring wiring;
  bool video_memory;          // screen at $FC00 in memory (else a separate LCD)
  int screen_width;           // pixels
  int text_columns;
};

const ProfileFacts& facts(Profile p);
std::string profile_name(Profile p);
// Names the profile in test output (GoogleTest finds it by its namespace).
void PrintTo(Profile p, std::ostream* os);

}  // namespace kiv::emu
