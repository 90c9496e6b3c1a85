#include "target_facts.h"

namespace e2e {

namespace {

constexpr TargetFacts kTargets[] = {
    {.profile = Profile::TI85,
     .target = kiv::Target::TI85,
     .compiler = KIV85_PATH,
     .header = ";  Program Written in KIV85\n#include ti-85.h\n#define TI85-ZSHELL\n"
               "MAX_X = 127\nMAX_Y = 63\nMAX_COL = 20\nMAX_ROW = 7\n  .org 0\n"
               "  .db \"prog\",0\n  SET 0,(IY+03)\n; CODE\n"},
    {.profile = Profile::TI82Oshell,
     .target = kiv::Target::TI82_OSHELL,
     .compiler = KIV82_OSHELL_PATH,
     .header = ";  Program Written in KIV82\n#include TI-82Osh.h\n#define TI82-OSHELL\n"
               "MAX_X = 94\nMAX_Y = 63\nMAX_COL = 15\nMAX_ROW = 7\n  .org 0\n"
               "  .db \"prog\",0\n  SET 0,(IY+03)\n; CODE\n",
     .locate_m_swaps = true},
    {.profile = Profile::TI82Ash,
     .target = kiv::Target::TI82_ASH,
     .compiler = KIV82_ASH_PATH,
     .header = ";  Program Written in KIV82\n#include TI-82Ash.h\n#define TI82-ASH\n"
               "MAX_X = 94\nMAX_Y = 63\nMAX_COL = 15\nMAX_ROW = 7\n  .org 0\n"
               "  SET 0,(IY+03)\n; CODE\n",
     .locate_m_swaps = true},
    {.profile = Profile::TI83,
     .target = kiv::Target::TI83,
     .compiler = KIV83_PATH,
     .header = ";  Program Written in KIV83\n#include ti-83.h\n#define TI83-OS\n"
               "MAX_X = 94\nMAX_Y = 63\nMAX_COL = 15\nMAX_ROW = 7\n  .org $9327\n"
               "  SET GRAPHDRAW,(IY+GRAPHFLAGS)\n; CODE\n",
     .link_release = "$1C",
     .link_pull0 = "$1D",
     .link_pull1 = "$1E",
     .waitkey_enables_interrupts = true},
    {.profile = Profile::TI86,
     .target = kiv::Target::TI86,
     .compiler = KIV86_PATH,
     .header = ";  Program Written in KIV86\n#include ti-86.h\n#define TI86-OS\n"
               "MAX_X = 127\nMAX_Y = 63\nMAX_COL = 20\nMAX_ROW = 7\n  .org $D748\n"
               ";  SET GRAPHDRAW,(IY+GRAPHFLAGS)  ;*** TI gives no info on flags! ***\n"
               "; CODE\n",
     .waitkey_enables_interrupts = true},
};

constexpr bool one_record_each() {
  if (std::size(kTargets) != kAllProfiles.size()) return false;
  for (size_t i = 0; i < kAllProfiles.size(); ++i)
    if (kTargets[i].profile != kAllProfiles[i]) return false;
  return true;
}
static_assert(one_record_each(), "one record per profile, in the order of kAllProfiles");

}  // namespace

const TargetFacts& target_facts(Profile p) { return kTargets[static_cast<size_t>(p)]; }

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
