// Shrinks a program that shows a fault: drops statements and blocks and
// replaces parenthesised parts by their operands while the fault persists.
#pragma once

#include <functional>
#include <string>

namespace generative {

// `still_fails` must hold for `source`; the result is the smallest program
// found for which it still holds.
std::string shrink(const std::string& source, const std::function<bool(const std::string&)>& still_fails);

}  // namespace generative
