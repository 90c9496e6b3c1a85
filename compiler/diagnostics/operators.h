// The operator words: a statement whose second word is one of them is an
// operator statement, whatever its first word is.
#pragma once

#include <string_view>

namespace kiv {

inline constexpr std::string_view kOperatorWords[] = {"=", "*", "/",  "mod", "+",  "-",
                                                      "==", ">", "<", "and", "or"};

inline bool is_operator_word(std::string_view word) {
  for (std::string_view op : kOperatorWords)
    if (word == op) return true;
  return false;
}

}  // namespace kiv
