// How a warning quotes source words: between backquotes, a tab shown as \t.
#pragma once

#include <string>
#include <string_view>

namespace kiv {

inline std::string quoted(std::string_view text) {
  std::string s = "`";
  for (char c : text) {
    if (c == '\t') s += "\\t";
    else s += c;
  }
  return s + "`";
}

}  // namespace kiv
