// The description a program's header carries (ZShell and OShell-82 show it
// in their menus): one line of text inside the header's .db "...",0.
#pragma once

#include <string>
#include <string_view>

#include "profiles.h"

namespace kiv {

// The shell keeps the description with its zero under a length byte.
inline constexpr std::size_t kMaxDescription = 254;

// Why the description cannot go into the profile's header, naming it, or
// empty when it can (always, for a profile that writes no description).
// A control character would break the .db line into lines of assembly, a
// double quote would end its text early.
std::string description_problem(const Profile& profile, std::string_view description);

}  // namespace kiv
