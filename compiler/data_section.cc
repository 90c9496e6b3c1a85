#include "data_section.h"

namespace kiv {

std::vector<std::string> block_for(Target target, std::span<const std::string_view> lines,
                                   std::span<const LineOverride> overrides) {
  std::vector<std::string> out(lines.begin(), lines.end());
  for (const LineOverride& o : overrides)
    if (o.target == target && o.line < out.size()) out[o.line] = std::string(o.text);
  return out;
}

}  // namespace kiv
