/*
 * Greedy reduction by text edits alone: the source is cut into lines, each smaller candidate is
 * joined again and handed to the caller's predicate, and a candidate that still fails becomes the
 * new best. Passes over lines and blocks alternate with passes over parentheses until a round
 * changes nothing. Syntax is not checked here, so the predicate has to refuse candidates that are
 * no longer proper programs.
 */
#include "shrink.h"

#include <vector>

namespace generative {
namespace {

// A final newline yields no extra empty line; join puts one after each line, so a source without
// it gains it.
std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < s.size()) {
    size_t nl = s.find('\n', pos);
    if (nl == std::string::npos) nl = s.size();
    lines.push_back(s.substr(pos, nl - pos));
    pos = nl + 1;
  }
  return lines;
}

std::string join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

std::string first_word(const std::string& line) {
  size_t a = line.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  size_t b = line.find(' ', a);
  return line.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

bool opens(const std::string& w) { return w == "if" || w == "while" || w == "for"; }
bool closes(const std::string& w) { return w == "endif" || w == "endwhile" || w == "next"; }

// The line that closes the block opened at `at`, or `at` itself.
size_t block_end(const std::vector<std::string>& lines, size_t at) {
  if (!opens(first_word(lines[at]))) return at;
  // Nesting is counted without matching kinds, so any closing word ends the innermost open block.
  int depth = 0;
  for (size_t i = at; i < lines.size(); ++i) {
    std::string w = first_word(lines[i]);
    if (opens(w)) ++depth;
    if (closes(w) && --depth == 0) return i;
  }
  // For a block that is never closed, the opener counts as a single statement.
  return at;
}

size_t matching_paren(const std::string& s, size_t open) {
  int depth = 0;
  for (size_t i = open; i < s.size(); ++i) {
    if (s[i] == '(') ++depth;
    if (s[i] == ')' && --depth == 0) return i;
  }
  return std::string::npos;
}

// The candidates for one parenthesised part: its first and last word, 0, 1.
std::vector<std::string> simpler(const std::string& inner) {
  std::vector<std::string> out = {"0", "1"};
  // Split at the top level only.
  std::vector<std::string> words;
  std::string w;
  int depth = 0;
  for (char c : inner) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ' ' && depth == 0) {
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) words.push_back(w);
  // Candidates are tried in order: 7 mod k gives 7, k, 0, 1, while not k puts k first because the
  // operator alone is no operand.
  if (words.size() >= 2) {
    out.insert(out.begin(), words.back());
    out.insert(out.begin(), words.front() == "not" || words.front() == "length" ? words.back() : words.front());
  }
  return out;
}

}  // namespace

std::string shrink(const std::string& source, const std::function<bool(const std::string&)>& still_fails) {
  std::vector<std::string> best = split(source);
  auto attempt = [&](const std::vector<std::string>& candidate) {
    if (!still_fails(join(candidate))) return false;
    best = candidate;
    return true;
  };
  // This ends because each accepted candidate has fewer lines or fewer opening parentheses.
  for (bool changed = true; changed;) {
    changed = false;
    // Drop whole statements and blocks, last first.
    for (size_t i = best.size(); i-- > 0;) {
      if (i >= best.size()) continue;
      // A closing line goes only together with its opener, which keeps blocks balanced.
      if (closes(first_word(best[i]))) continue;
      size_t end = block_end(best, i);
      std::vector<std::string> c = best;
      c.erase(c.begin() + i, c.begin() + end + 1);
      if (attempt(c)) {
        changed = true;
        continue;
      }
      if (end != i) {  // keep the body, drop the block around it
        c = best;
        // The later line goes first, so index i still points at the opener.
        c.erase(c.begin() + end);
        c.erase(c.begin() + i);
        if (attempt(c)) changed = true;
      }
    }
    // Simplify parenthesised parts, outermost first.
    for (size_t i = 0; i < best.size(); ++i) {
      // A replacement that itself starts with a parenthesis at p is passed over here and tried in
      // the next round.
      for (size_t p = best[i].find('('); p != std::string::npos; p = best[i].find('(', p + 1)) {
        size_t q = matching_paren(best[i], p);
        if (q == std::string::npos) break;
        for (const std::string& r : simpler(best[i].substr(p + 1, q - p - 1))) {
          std::vector<std::string> c = best;
          c[i] = best[i].substr(0, p) + r + best[i].substr(q + 1);
          if (attempt(c)) {
            changed = true;
            break;
          }
        }
      }
    }
  }
  std::string indented = join(best);
  // On a blank line the search gives npos, which min cuts to the length so that substr does not
  // throw.
  for (auto& l : best) l = l.substr(std::min(l.find_first_not_of(' '), l.size()));
  return still_fails(join(best)) ? join(best) : indented;
}

}  // namespace generative
