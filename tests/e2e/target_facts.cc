/*
 * Keeps one constant record per profile and looks it up by the profile's enum value, while a
 * compile-time check ties the table's order to kAllProfiles.
 */
#include "target_facts.h"

namespace e2e {

namespace {

constexpr TargetFacts kTargets[] = {
    {.profile = Profile::TI85},
    {.profile = Profile::TI82_OSHELL, .locate_m_swaps = true},
    {.profile = Profile::TI82_ASH, .locate_m_swaps = true},
    {.profile = Profile::TI83,
     .link_release = "$1C",
     .link_pull0 = "$1D",
     .link_pull1 = "$1E",
     .waitkey_enables_interrupts = true},
    {.profile = Profile::TI86, .waitkey_enables_interrupts = true},
};

constexpr bool one_record_each() {
  // Comparing the sizes first keeps the loop from indexing past the end of kTargets.
  if (std::size(kTargets) != kAllProfiles.size()) return false;
  for (size_t i = 0; i < kAllProfiles.size(); ++i)
    if (kTargets[i].profile != kAllProfiles[i]) return false;
  return true;
}
static_assert(one_record_each(), "one record per profile, in the order of kAllProfiles");

}  // namespace

// The enum value is the index, so a record must sit at its profile's numeric position.
const TargetFacts& target_facts(Profile p) { return kTargets[static_cast<size_t>(p)]; }

// For example, &TargetFacts::locate_m_swaps gives TI82_OSHELL, then TI82_ASH.
std::vector<Profile> profiles_where(bool TargetFacts::*fact) {
  std::vector<Profile> found;
  for (Profile p : kAllProfiles)
    if (target_facts(p).*fact) found.push_back(p);
  return found;
}

std::vector<Profile> shell_profiles() {
  std::vector<Profile> found;
  for (Profile p : kAllProfiles)
    if (facts(p).relocated) found.push_back(p);
  return found;
}

}  // namespace e2e
