/*
 * Holds the constant facts about each target's calculator set-up and looks them up by position.
 * facts() uses index_of() as a direct index into the table, without a search, so the records must
 * stand in the target list's order. A compile-time check stops the build when they do not.
 */
#include "profile.h"

namespace kiv::emu {

namespace {

constexpr ProfileFacts kFacts[] = {
    {.profile = Profile::TI85, .relocated = true, .starts_with_title = true, .link_port = 7,
     .wiring = LinkWiring::kShellStyle, .video_memory = true, .screen_width = 128,
     .text_columns = 21, .ti85_keyboard = true},
    {.profile = Profile::TI82_OSHELL, .relocated = true, .starts_with_title = true,
     .link_port = 0, .wiring = LinkWiring::kShellStyle, .video_memory = true,
     .screen_width = 96, .text_columns = 16, .ti85_keyboard = false},
    {.profile = Profile::TI82_ASH, .relocated = true, .starts_with_title = false, .link_port = 0,
     .wiring = LinkWiring::kShellStyle, .video_memory = true, .screen_width = 96,
     .text_columns = 16, .ti85_keyboard = false},
    {.profile = Profile::TI83, .relocated = false, .starts_with_title = false, .link_port = 0,
     .wiring = LinkWiring::kTi83Style, .video_memory = false, .screen_width = 96,
     .text_columns = 16, .ti85_keyboard = false},
    {.profile = Profile::TI86, .relocated = false, .starts_with_title = false, .link_port = 7,
     .wiring = LinkWiring::kShellStyle, .video_memory = true, .screen_width = 128,
     .text_columns = 21, .ti85_keyboard = true},
};

// One record for each target, in the order of the target list; facts() relies on it.
constexpr bool one_record_each() {
  // The count comes first so that the loop cannot index past a short table. It also catches a
  // surplus record, which the loop would not visit.
  if (std::size(kFacts) != kTargetCount) return false;
  for (Profile p : kTargets)
    if (kFacts[index_of(p)].profile != p) return false;
  return true;
}
static_assert(one_record_each());

}  // namespace

// The reference is into a constant table, so it stays valid for the whole run.
const ProfileFacts& facts(Profile p) { return kFacts[index_of(p)]; }

std::string profile_name(Profile p) { return std::string(names_of(p).id); }

}  // namespace kiv::emu
