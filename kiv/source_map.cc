/*
 * Works out in the constructor which KIV line each assembly line came from, so that the lookups
 * only index vectors. Echo comments cut the output into stretches; each goes to its statement
 * first, and then copied assembly lines are claimed from its end.
 */
#include "source_map.h"

#include <cctype>

namespace kiv::tool {
namespace {

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// N of "; line N :...", 0 for any other line.
int echo_line(const std::string& line) {
  constexpr std::string_view kPrefix = "; line ";
  if (line.compare(0, kPrefix.size(), kPrefix) != 0) return 0;
  size_t i = kPrefix.size();
  int n = 0;
  // The bound keeps `n` from overflowing; a number cut short by it is followed by another digit,
  // fails the " :" test and gives 0.
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) && n < 1'000'000)
    n = n * 10 + (line[i++] - '0');
  return i < line.size() && line.compare(i, 2, " :") == 0 ? n : 0;
}

}  // namespace

SourceMap::SourceMap(std::string_view kiv_source, std::string_view asm_text)
    : kiv_lines_(split_lines(kiv_source)) {
  const std::vector<std::string> asm_lines = split_lines(asm_text);
  of_asm_.assign(asm_lines.size(), 0);
  size_t data = asm_lines.size();
  // Searched from the end, so an equal line copied from the source earlier on does not cut the
  // code short.
  for (size_t i = asm_lines.size(); i-- > 0;)
    if (asm_lines[i] == "; DATA") {
      data = i;
      break;
    }
  // The statement lines: where each echo stands.
  struct Echo {
    size_t at;
    int line;
  };
  std::vector<Echo> echoes;
  // Echoes must rise, so a source comment that looks like an echo with a lower or equal number is
  // passed over.
  for (size_t i = 0; i < data; ++i)
    if (int n = echo_line(asm_lines[i]); n > 0 && (echoes.empty() || n > echoes.back().line))
      echoes.push_back({i, n});

  // Between two echoes (or the header and the first, or the last and the
  // data): the first statement's lines, then the source's assembly lines up
  // to the next statement, matched from the end.
  const int source_count = static_cast<int>(kiv_lines_.size());
  for (size_t k = 0; k <= echoes.size(); ++k) {
    const size_t from = k == 0 ? 0 : echoes[k - 1].at;
    const size_t to = k == echoes.size() ? data : echoes[k].at;
    const int first_source = k == 0 ? 1 : echoes[k - 1].line + 1;
    const int next_statement = k == echoes.size() ? source_count + 1 : echoes[k].line;
    if (k > 0)
      for (size_t i = from; i < to; ++i) of_asm_[i] = echoes[k - 1].line;
    size_t pos = to;
    // Going backwards gives a repeated line to its last copy: when a statement ends in the same
    // store that the source has next, the final one belongs to the source line. A line with no
    // match leaves `pos` where it was.
    for (int s = next_statement - 1; s >= first_source && pos > from; --s) {
      const std::string& wanted = kiv_lines_[s - 1];
      if (wanted.empty()) continue;
      // After the first stretch the search stops short of `from`, so an echo always stays with its
      // own statement.
      for (size_t j = pos; j-- > (k == 0 ? from : from + 1);)
        if (asm_lines[j] == wanted) {
          of_asm_[j] = s;
          pos = j;
          break;
        }
    }
  }
}

int SourceMap::kiv_line(int asm_line) const {
  if (asm_line < 1 || static_cast<size_t>(asm_line) > of_asm_.size()) return 0;
  return of_asm_[asm_line - 1];
}

const std::string& SourceMap::kiv_text(int line) const {
  static const std::string kNone;
  if (line < 1 || static_cast<size_t>(line) > kiv_lines_.size()) return kNone;
  return kiv_lines_[line - 1];
}

}  // namespace kiv::tool
