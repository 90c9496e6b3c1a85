// Word-scanning utilities. KIV has no tokenizer: every translator takes its
// operands apart with these, so their edge behaviour is the language's grammar.
// Positions count from the left; the blank (code 32) is the only separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kiv {

std::string lower_case(std::string_view text);
std::string drop_first_char(std::string_view text);
// Removes leading blanks while longer than one character: all blanks -> " ".
std::string trim_leading(std::string_view text);
std::string first_word(std::string_view text);
std::string first_word_lower(std::string_view text);
// The text between the first and the second blank, lower-cased. When no blank
// follows, the last character of the text is cut off (a quirk programs rely on).
std::string second_word_lower(std::string_view text);
std::string rest_after_first_word(std::string_view text);
std::string last_word(std::string_view text);

// Splits at the first `open` ('{' or '['): returns the inside (up to but not
// including the last character) and shortens `text` to the part before it
// (unless the bracket is the first character, when `text` stays whole).
std::string split_at(std::string& text, char open);

std::string number_to_text(int value);
// The whole word is a decimal number: optional sign, digits, optional fraction
// and exponent (what text_to_number reads; anything else reads as 0).
bool is_decimal_number(std::string_view word);
// Reads the first word as a decimal number (sign, fraction, exponent allowed);
// 0 unless the whole word is one; truncated toward zero, low 16 bits, signed.
std::int16_t text_to_number(std::string_view text);

}  // namespace kiv
