/*
 * Takes statement text apart at blanks and brackets and reads decimal numbers from it. The
 * functions share no state; split_at alone changes its argument, the others return new values. The
 * first-word and rest scans start from one trimmed view, while second_word_lower and last_word
 * scan the text as it stands, so stray blanks affect their results.
 */
#include "text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace kiv {

std::string lower_case(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string drop_first_char(std::string_view text) {
  return text.size() <= 1 ? std::string() : std::string(text.substr(1));
}

namespace {

// The text with its leading blanks trimmed, as a view: the word utilities
// copy only the piece they return, never the whole statement.
std::string_view trimmed(std::string_view text) {
  std::size_t start = 0;
  while (text.size() - start > 1 && text[start] == ' ') ++start;
  return text.substr(start);
}

}  // namespace

std::string trim_leading(std::string_view text) { return std::string(trimmed(text)); }

std::string first_word(std::string_view text) {
  const std::string_view t = trimmed(text);
  return std::string(t.substr(0, t.find(' ')));
}

std::string first_word_lower(std::string_view text) { return lower_case(first_word(text)); }

std::string second_word_lower(std::string_view text) {
  const std::size_t n = text.size();
  if (n == 0) return std::string();
  auto at = [&](std::size_t pos) { return text[pos - 1]; };  // 1-based
  std::size_t i = 1;
  while (at(i) != ' ' && i < n) ++i;
  std::size_t start = i + 1;
  std::size_t j = start;
  while (j <= n && at(j) != ' ' && j < n) ++j;
  if (j > n) j = n;  // start can be n + 1: then the word is empty
  // For "goto mod" the blank is at 5, so start is 6; the scan stops at j = 8, the last character,
  // and end = 7 leaves "mo".
  std::size_t end = j - 1;
  if (start > end) return std::string();
  return lower_case(text.substr(start - 1, end - start + 1));
}

std::string rest_after_first_word(std::string_view text) {
  const std::string_view t = trimmed(text);
  const std::size_t blank = t.find(' ');
  return blank == std::string_view::npos ? std::string() : std::string(t.substr(blank + 1));
}

std::string last_word(std::string_view text) {
  std::size_t blank = text.rfind(' ');
  return std::string(blank == std::string_view::npos ? text : text.substr(blank + 1));
}

std::string split_at(std::string& text, char open) {
  std::size_t p = text.find(open);
  if (p == std::string::npos) return std::string();
  // The size check keeps the unsigned size - p - 2 from wrapping when the bracket comes last: "a["
  // gives an empty inside.
  std::string inside = text.size() >= p + 2 ? text.substr(p + 1, text.size() - p - 2) : std::string();
  if (p > 0) text.resize(p);
  return inside;
}

std::string number_to_text(int value) { return std::to_string(value); }

bool is_decimal_number(std::string_view w) {
  std::size_t i = 0, digits = 0;
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
  while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) ++i, ++digits;
  if (i < w.size() && w[i] == '.') {
    ++i;
    while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) ++i, ++digits;
  }
  // Digits on both sides of the point count together, so ".5" and "5." pass while "." fails.
  if (digits == 0) return false;
  if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
    ++i;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
    std::size_t exp_digits = 0;
    while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  return i == w.size();
}

std::int16_t text_to_number(std::string_view text) {
  std::string w = first_word(text);
  // strtod by itself would also accept "0x10" and "inf", so the word is checked first.
  if (!is_decimal_number(w)) return 0;
  double v = std::trunc(std::strtod(w.c_str(), nullptr));
  if (!std::isfinite(v)) return 0;
  // Keep the low 16 bits of the integer, for any magnitude.
  double low = std::fmod(v, 65536.0);
  // fmod keeps the sign of v, and a negative double cannot be converted to an unsigned type with a
  // defined result. For "-3", low becomes 65533, which reads back as -3 in 16 signed bits.
  if (low < 0) low += 65536.0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low));
}

}  // namespace kiv
