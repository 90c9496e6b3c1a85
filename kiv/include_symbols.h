// The names a program's include file must define, per target: the one table
// behind both the missing-include error and docs/include-files.md.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "profiles.h"

namespace kiv::tool {

struct IncludeSymbol {
  std::string_view name;
  std::string_view kind;         // "macro", "routine", "address", "flag", "key code"
  std::string_view description;
};

// Every name the compiler's output may take from the target's include file.
std::vector<IncludeSymbol> include_symbols(Target target);

// The names of that list which `asm_text` uses (outside comments and quotes).
std::vector<IncludeSymbol> symbols_used(Target target, std::string_view asm_text);

// The list as a Markdown table, as docs/include-files.md shows it.
std::string include_symbols_markdown(Target target);

}  // namespace kiv::tool
