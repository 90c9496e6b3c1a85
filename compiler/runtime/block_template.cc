/*
 * Expands each template once per target: the constructor asks the fill function for the text of
 * every parameter, splits the result into lines and stores them for lookup by target. The strings
 * are owned by text_, and views_ points into them, so a lookup copies nothing. A fill function
 * passes the names it does not handle to common_parameter, which throws for the ones it does not
 * know either.
 */
#include "runtime/block_template.h"

#include <stdexcept>

namespace kiv {

BlockTemplate::BlockTemplate(std::span<const std::string_view> lines, Fill fill) {
  for (Target t : kTargets) {
    const Profile& p = profile_for(t);
    std::vector<std::string>& out = text_[index_of(t)];
    for (std::string_view line : lines) {
      std::string made;
      bool only_a_parameter = false;
      std::size_t at = 0;
      while (at < line.size()) {
        const std::size_t open = line.find('{', at);
        if (open == std::string_view::npos) {
          made.append(line.substr(at));
          break;
        }
        const std::size_t close = line.find('}', open);
        if (close == std::string_view::npos) throw std::logic_error("a block parameter without its }");
        made.append(line.substr(at, open - at));
        made += fill(p, line.substr(open + 1, close - open - 1));
        // The parameter must span the whole line. With blanks before it, an empty value leaves a
        // line of blanks instead of dropping it.
        only_a_parameter = open == 0 && close + 1 == line.size();
        at = close + 1;
      }
      if (only_a_parameter && made.empty()) continue;
      // A value of several lines stands for all of them.
      std::size_t from = 0;
      for (std::size_t nl; (nl = made.find('\n', from)) != std::string::npos; from = nl + 1)
        out.push_back(made.substr(from, nl - from));
      out.push_back(made.substr(from));
    }
    // Views are taken only when out is complete, since growing the vector can move its strings and
    // leave earlier views dangling.
    for (const std::string& l : out) views_[index_of(t)].push_back(l);
  }
}

std::string common_parameter(const Profile& profile, std::string_view name) {
  constexpr std::string_view kCall = "call ";
  if (name.starts_with(kCall)) {
    std::string line = profile.call(name.substr(kCall.size()));
    // The template line supplies its own indentation, so "  CALL b" becomes "CALL b" here.
    return line.substr(line.find_first_not_of(' '));
  }
  throw std::logic_error("an unknown block parameter: " + std::string(name));
}

}  // namespace kiv
