// How a warning quotes source words: between backquotes, a tab shown as \t
// and every other control character escaped too.
#pragma once

#include <string>
#include <string_view>

#include "shown.h"

namespace kiv {

inline std::string quoted(std::string_view text) { return "`" + files::shown(text) + "`"; }

}  // namespace kiv
