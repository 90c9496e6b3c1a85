// The right-to-left scan of a statement line: each quoted text and each
// parenthesised part is replaced, innermost and rightmost first, by what the
// caller makes of it. The preprocessor translates with it, handing each
// statement it yields to the line checks and to the dispatcher.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "text.h"

namespace kiv {

// A line holding neither is left as it is by the scan: callers skip it.
inline constexpr CharSet kQuoteOrParenthesis = "\"(";

// What the scan works in, kept from one line to the next by its caller so
// that a line costs no allocation once the buffers have grown to its size.
struct ScanBuffers {
  std::string tail;
  std::string inside;
  std::vector<std::size_t> closers;  // positions of ")" in tail, the nearest last
};

// `quoted(text)` gets a quoted text with both quotes; `part(text)` the text
// between a "(" and its ")". Each returns its replacement. A lone quote and a
// "(" with no ")" to its right stay ordinary characters. Returns the line
// with every replacement made, a view into `buffers` that lives until they
// are used again (the callbacks must not scan with them).
//
// Left of the cursor the line is still as read; right of it, replacements
// included, it is kept reversed in `tail`, so that a replacement costs the
// length of what it replaces and never that of the line. A quote's partner is
// then searched in the text as read, and the ")" that closes a "(" is the
// nearest one kept in `tail`.
template <typename Quoted, typename Part>
std::string_view scan_line(std::string_view line, ScanBuffers& buffers, Quoted&& quoted,
                           Part&& part) {
  auto append_reversed = [](std::string& to, std::string_view text) {
    to.append(text.rbegin(), text.rend());
  };
  std::string& tail = buffers.tail;
  std::string& inside = buffers.inside;
  std::vector<std::size_t>& closers = buffers.closers;
  tail.clear();
  closers.clear();
  std::size_t p = line.size();
  while (p > 0) {
    --p;
    const char c = line[p];
    if (c == '"') {
      const std::size_t q = p == 0 ? std::string_view::npos : line.rfind('"', p - 1);
      if (q != std::string_view::npos) {
        append_reversed(tail, quoted(line.substr(q, p - q + 1)));
        p = q;
        continue;
      }
    } else if (c == '(' && !closers.empty()) {
      const std::size_t r = closers.back();
      closers.pop_back();
      inside.assign(tail.rbegin(), tail.rbegin() + static_cast<std::ptrdiff_t>(tail.size() - r - 1));
      tail.resize(r);
      append_reversed(tail, part(std::string_view(inside)));
      continue;
    }
    tail.push_back(c);
    if (c == ')') closers.push_back(tail.size() - 1);
  }
  std::reverse(tail.begin(), tail.end());
  return tail;
}

}  // namespace kiv
