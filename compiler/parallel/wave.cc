/*
 * Gathers lines in one buffer and keeps running totals beside them. Entry i of depth and strings
 * tells the state before line i, so both hold one entry more than ends, and add builds each new
 * entry from the last.
 */
#include "parallel/wave.h"

#include <algorithm>

#include "preprocessor.h"
#include "text.h"

namespace kiv::parallel {

namespace {

constexpr char kMarkBytesText[] = {kMarkStart, kMarkEnd, '\0'};
constexpr CharSet kMarkBytes{kMarkBytesText};

}  // namespace

int block_step(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i == line.size()) return 0;
  switch (line[i] | 0x20) {  // most lines begin with none of these
    case 'i': case 'w': case 'f': case 'e': case 'n': break;
    default: return 0;
  }
  std::size_t j = i;
  while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
  const std::string_view w = line.substr(i, j - i);
  // "if" is the shortest word looked for, "endwhile" the longest.
  if (w.size() < 2 || w.size() > 8) return 0;
  auto is = [&](std::string_view k) { return equals_lower_cased(w, k); };
  if (is("if") || is("while") || is("for")) return 1;
  if (is("endif") || is("endwhile") || is("next")) return -1;
  return 0;
}

void Wave::add(std::string_view line, CaseMode mode) {
  text.append(line);
  // Taken before the LF goes in, so that line() leaves it out.
  ends.push_back(text.size());
  text.push_back('\n');
  // A stray "endif" stays at 0; "if", "cls", "endif" give 0, 1, 1, 0.
  depth.push_back(std::max(0, depth.back() + block_step(line)));
  strings.push_back(strings.back() + count_string_constants(line, mode));
  has_mark_bytes = has_mark_bytes || find_any(line, kMarkBytes) != std::string_view::npos;
}

void Wave::clear() {
  text.clear();
  ends.clear();
  // The leading 0 must stay, since add reads back().
  depth.assign(1, 0);
  strings.assign(1, 0);
  has_mark_bytes = false;
}

}  // namespace kiv::parallel
