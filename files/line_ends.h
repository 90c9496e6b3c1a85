// Where lines end, the one rule for every reader of a source: LF, CRLF and a
// lone CR each end a line, so a file from any editor reads the same.
#pragma once

#include <cstddef>
#include <string_view>

namespace kiv::files {

// The longest line a source may hold. Lines are short in practice; the
// bound keeps the memory of a read in proportion, whatever the input.
inline constexpr std::size_t kMaxLineBytes = 1 << 20;

struct LineEnd {
  std::size_t end;   // one past the line's last character
  std::size_t next;  // where the next line begins (past the CR, LF or CRLF)
};

// The end of the line that begins at `start` (< text.size()).
inline LineEnd line_end(std::string_view text, std::size_t start) {
  std::size_t end = start;
  while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
  if (end == text.size()) return {end, end};
  const std::size_t next = end + 1;
  return {end, text[end] == '\r' && next < text.size() && text[next] == '\n' ? next + 1 : next};
}

// Each line of `text`; a final line end opens no empty last line.
template <typename Each>
void for_each_line_of(std::string_view text, Each&& each) {
  for (std::size_t start = 0; start < text.size();) {
    const LineEnd e = line_end(text, start);
    each(text.substr(start, e.end - start));
    start = e.next;
  }
}

// The number of the first line longer than kMaxLineBytes, 0 when none is.
inline std::size_t first_overlong_line(std::string_view text) {
  std::size_t number = 0, found = 0;
  for_each_line_of(text, [&](std::string_view line) {
    ++number;
    if (found == 0 && line.size() > kMaxLineBytes) found = number;
  });
  return found;
}

}  // namespace kiv::files
