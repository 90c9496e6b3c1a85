#include "diagnostics/line_statements.h"

namespace kiv {

std::vector<LineStatement> statements_of(std::string_view line) {
  std::vector<LineStatement> statements;
  std::string l(line);
  std::size_t p = l.size();
  while (p > 0) {
    --p;
    if (l[p] == '"') {
      const std::size_t q = p == 0 ? std::string::npos : l.rfind('"', p - 1);
      if (q == std::string::npos) continue;
      l = l.substr(0, q) + std::string(kQuotedText) + l.substr(p + 1);
      p = l.size();
    } else if (l[p] == '(') {
      const std::size_t r = l.find(')', p + 1);
      if (r == std::string::npos) continue;
      statements.push_back({l.substr(p + 1, r - p - 1), false});
      l = l.substr(0, p) + "byte" + l.substr(r + 1);
      p = l.size();
    }
  }
  statements.push_back({l, true});
  return statements;
}

}  // namespace kiv
