// What the run-time tests know about each target's compiled programs, one
// record a profile (a profile is the compiler's Target), so that a test reads a named fact instead of comparing
// profiles. What the emulated calculator itself is like (screen width,
// link port, whether programs run under a shell) is the emulator's record,
// facts() in emulator/profile.h.
#pragma once

#include <vector>

#include "e2e_names.h"
#include "profiles.h"

namespace e2e {

// The defaults hold for most targets; a record names what differs.
struct TargetFacts {
  Profile profile;
  // locate_m puts its first operand in the vertical byte of the menu cursor
  // (disp menu does not).
  bool locate_m_swaps = false;
  // The bytes the link block writes to release both lines and to pull
  // line 0 or line 1.
  const char* link_release = "$C0";
  const char* link_pull0 = "$D4";
  const char* link_pull1 = "$E8";
  // waitkey's loop enables interrupts before it halts.
  bool waitkey_enables_interrupts = false;
};

const TargetFacts& target_facts(Profile p);

// The profiles for which a fact holds, in the order of kAllProfiles.
std::vector<Profile> profiles_where(bool TargetFacts::*fact);
// The profiles that run programs under a shell (the emulator's relocated).
std::vector<Profile> shell_profiles();

}  // namespace e2e
