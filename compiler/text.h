// Word-scanning utilities. KIV has no tokenizer: every translator takes its
// operands apart with these, so their edge behaviour is the language's grammar.
// Positions count from the left; the blank (code 32) is the only separator.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kiv {

// The small letters a..z: a statement line and a variable's name begin with
// one (anything else is a number, a register or a label).
constexpr bool is_small_letter(char c) { return c >= 'a' && c <= 'z'; }
// What a name may hold: letters, digits and `_`.
constexpr bool is_name_char(char c) {
  return is_small_letter(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string lower_case(std::string_view text);
std::string drop_first_char(std::string_view text);
std::string first_word(std::string_view text);
std::string first_word_lower(std::string_view text);
// The text between the first and the second blank, lower-cased. When no blank
// follows, the last character of the text is cut off (a quirk programs rely on).
std::string second_word_lower(std::string_view text);
std::string rest_after_first_word(std::string_view text);
std::string last_word(std::string_view text);

// A set of characters to search for. Made from a constant, it is worked out
// when the program is compiled, and a search tests each character of the
// text with one look at a bit, not one comparison per character of the set.
class CharSet {
 public:
  constexpr CharSet(const char* chars) {  // from a literal: find_any(text, "[{")
    for (; *chars != '\0'; ++chars) bits_[byte(*chars) / 64] |= std::uint64_t{1} << (byte(*chars) % 64);
  }
  constexpr bool has(char c) const { return (bits_[byte(c) / 64] >> (byte(c) % 64)) & 1; }

 private:
  static constexpr unsigned byte(char c) { return static_cast<unsigned char>(c); }
  std::array<std::uint64_t, 4> bits_{};
};

// The position of the first character from `from` on that is in `set`, or
// npos: what find_first_of says, in one pass over the text (the library's
// find_first_of searches the set once per character, which shows when every
// line asks).
constexpr std::size_t find_any(std::string_view text, const CharSet& set, std::size_t from = 0) {
  for (std::size_t i = from; i < text.size(); ++i)
    if (set.has(text[i])) return i;
  return std::string_view::npos;
}

// The first `c` from `from` on, or npos. Words are short: a plain loop finds
// their end sooner than a call to the library's search does.
constexpr std::size_t find_char(std::string_view text, char c, std::size_t from = 0) {
  for (std::size_t i = from; i < text.size(); ++i)
    if (text[i] == c) return i;
  return std::string_view::npos;
}

// The texts are equal. Words and names are a few characters long, so a plain
// loop compares them sooner than a call to the library's memcmp does.
constexpr bool same_text(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The text equals `lower` once its capitals are made small; `lower` is in
// small letters already.
bool equals_lower_cased(std::string_view text, std::string_view lower);

// The same pieces as views into `text`, for the callers that take every line
// apart (the dispatcher, the line checks): no copy per word. A view lives as
// long as the text it points into.
//
// The two trims. The statement words drop leading blanks while more than one
// character is left, so a text of blanks keeps one; the declarations and the
// warnings drop every leading blank (a permanent variable's initial value,
// written into a `.dw` line, shows the difference).
inline std::string_view trimmed_view(std::string_view text) {
  std::size_t start = 0;
  while (text.size() - start > 1 && text[start] == ' ') ++start;
  return text.substr(start);
}
inline std::string_view after_blanks_view(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return text.substr(start);
}
inline std::string_view without_trailing_blanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

inline std::string_view first_word_view(std::string_view text) {
  const std::string_view t = trimmed_view(text);
  return t.substr(0, find_char(t, ' '));
}

inline std::string_view rest_after_first_word_view(std::string_view text) {
  const std::string_view t = trimmed_view(text);
  const std::size_t blank = find_char(t, ' ');
  return blank == std::string_view::npos ? std::string_view() : t.substr(blank + 1);
}

inline std::string_view last_word_view(std::string_view text) {
  const std::size_t blank = text.rfind(' ');
  return blank == std::string_view::npos ? text : text.substr(blank + 1);
}

// second_word_lower() before lower-casing.
inline std::string_view second_word_view(std::string_view text) {
  const std::size_t n = text.size();
  if (n == 0) return std::string_view();
  auto at = [&](std::size_t pos) { return text[pos - 1]; };  // 1-based
  std::size_t i = 1;
  while (at(i) != ' ' && i < n) ++i;
  std::size_t start = i + 1;
  std::size_t j = start;
  while (j <= n && at(j) != ' ' && j < n) ++j;
  if (j > n) j = n;  // start can be n + 1: then the word is empty
  std::size_t end = j - 1;
  if (start > end) return std::string_view();
  return text.substr(start - 1, end - start + 1);
}

// Splits at the first `open` ('{' or '['): returns the inside (up to but not
// including the last character) and shortens `text` to the part before it
// (unless the bracket is the first character, when `text` stays whole).
std::string split_at(std::string& text, char open);

// The whole word is a decimal number: optional sign, digits, optional fraction
// and exponent (what text_to_number reads; anything else reads as 0).
bool is_decimal_number(std::string_view word);
// Reads the first word as a decimal number (sign, fraction, exponent allowed);
// 0 unless the whole word is one; truncated toward zero, low 16 bits, signed.
std::int16_t text_to_number(std::string_view text);

}  // namespace kiv
