/*
 * Copies words out of source text and reads decimal numbers from them. The word functions wrap the
 * views in text.h, so their results outlive the input. For numbers, is_decimal_number first checks
 * the form of the word and text_to_number then converts it, so strtod never gets "0x10" or "inf",
 * which it would accept.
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

// Compares in place, without a lowered copy. A capital in `lower` can never match, since capitals
// in `text` are made small first.
bool equals_lower_cased(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) return false;
  }
  return true;
}

std::string first_word(std::string_view text) { return std::string(first_word_view(text)); }
std::string first_word_lower(std::string_view text) { return lower_case(first_word_view(text)); }
std::string second_word_lower(std::string_view text) { return lower_case(second_word_view(text)); }
std::string rest_after_first_word(std::string_view text) {
  return std::string(rest_after_first_word_view(text));
}
std::string last_word(std::string_view text) { return std::string(last_word_view(text)); }

std::string split_at(std::string& text, char open) {
  std::size_t p = text.find(open);
  // An empty result does not prove the bracket is missing: "a{}" gives one too, but shortens
  // `text` to "a".
  if (p == std::string::npos) return std::string();
  // With the bracket last, as in "a{", the length would wrap below zero, so the inside is empty.
  std::string inside = text.size() >= p + 2 ? text.substr(p + 1, text.size() - p - 2) : std::string();
  if (p > 0) text.resize(p);
  return inside;
}


bool is_decimal_number(std::string_view w) {
  std::size_t i = 0, digits = 0;
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
  while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) ++i, ++digits;
  if (i < w.size() && w[i] == '.') {
    ++i;
    while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) ++i, ++digits;
  }
  // Digits on both sides of the point count together: "5." and ".5" pass, "." fails.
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
  if (!is_decimal_number(w)) return 0;
  double v = std::trunc(std::strtod(w.c_str(), nullptr));
  // A well-formed word can still overflow to infinity, as "1e999" does; fmod would then give NaN,
  // which has no valid integer conversion.
  if (!std::isfinite(v)) return 0;
  // Keep the low 16 bits of the integer, for any magnitude.
  double low = std::fmod(v, 65536.0);
  // fmod keeps the sign, so -3 becomes 65533 here and the final cast reads it as -3 again.
  if (low < 0) low += 65536.0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low));
}

}  // namespace kiv
