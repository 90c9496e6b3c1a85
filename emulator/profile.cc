/*
 * Holds one row of facts for each calculator set-up and finds it by the enum's value.
 */
#include "profile.h"

namespace kiv::emu {

const ProfileFacts& facts(Profile p) {
  // Rows must keep the order of Profile, which is the index: TI83 has value 3 and so takes the
  // fourth row.
  static const ProfileFacts table[] = {
      {"TI85", "kiv85", "ti-85.h", true, true, 7, LinkWiring::kShellStyle, true, 128, 21},
      {"TI82Oshell", "kiv82-oshell", "TI-82Osh.h", true, true, 0, LinkWiring::kShellStyle, true,
       96, 16},
      {"TI82Ash", "kiv82-ash", "TI-82Ash.h", true, false, 0, LinkWiring::kShellStyle, true, 96,
       16},
      {"TI83", "kiv83", "ti-83.h", false, false, 0, LinkWiring::kTi83Style, false, 96, 16},
      {"TI86", "kiv86", "ti-86.h", false, false, 7, LinkWiring::kShellStyle, true, 128, 21},
  };
  return table[static_cast<int>(p)];
}

std::string profile_name(Profile p) { return facts(p).name; }

void PrintTo(Profile p, std::ostream* os) { *os << facts(p).name; }

}  // namespace kiv::emu
