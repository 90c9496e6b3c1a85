/*
 * Builds a .82P file by appending its fields in order to one byte vector, so the order of the
 * calls is the file layout. p82_image checks the sizes first, because the padding and the 16-bit
 * length words depend on them. The checksum comes last, since it sums bytes that must already be
 * in place.
 */
#include "p82_file.h"

#include <stdexcept>

namespace kiv::pack {
namespace {

constexpr std::array<std::uint8_t, 11> kSignature = {
    '*', '*', 'T', 'I', '8', '2', '*', '*', 0x1A, 0x0A, 0x00};
// Covers the length word, type byte and name that follow it: 2 + 1 + 8.
constexpr std::uint16_t kVariableHeaderLength = 11;

// Low byte first: 300 is stored as 0x2C 0x01. Bits above the low 16 are dropped.
void put_word(std::vector<std::uint8_t>& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The text must not be longer than size, or the unsigned subtraction wraps to a huge count.
void put_padded(std::vector<std::uint8_t>& out, std::string_view text,
                std::size_t size, std::uint8_t pad) {
  out.insert(out.end(), text.begin(), text.end());
  out.insert(out.end(), size - text.size(), pad);
}

}  // namespace

bool p82_fits(std::size_t object_size) {
  return object_size <= kP82MaxObjectSize;
}

std::uint16_t p82_checksum(std::span<const std::uint8_t> data) {
  std::uint16_t sum = 0;
  for (std::uint8_t byte : data) sum = static_cast<std::uint16_t>(sum + byte);
  return sum;
}

std::vector<std::uint8_t> p82_image(const P82Variable& var,
                                    std::span<const std::uint8_t> object) {
  if (!p82_fits(object.size()))
    throw std::length_error("object too large for a .82P file");
  if (var.name.size() > kP82NameSize || var.comment.size() > kP82CommentSize)
    throw std::length_error(".82P name or comment too long");

  // For n = 3 the length words below are 23, 8, 8 and 6, and the file takes 80 bytes.
  const std::size_t n = object.size();
  std::vector<std::uint8_t> out;
  out.reserve(n + kP82Overhead);
  out.insert(out.end(), kSignature.begin(), kSignature.end());
  put_padded(out, var.comment, kP82CommentSize, var.comment_pad);
  put_word(out, n + 20);  // bytes from offset 55 up to the checksum

  put_word(out, kVariableHeaderLength);
  put_word(out, n + 5);  // variable data: program length, prefix, object
  out.push_back(var.type);
  put_padded(out, var.name, kP82NameSize, 0x00);
  put_word(out, n + 5);
  put_word(out, n + 3);  // program length: prefix and object
  out.insert(out.end(), var.prefix.begin(), var.prefix.end());
  out.insert(out.end(), object.begin(), object.end());

  // The sum is taken before put_word appends, so it does not include itself.
  put_word(out, p82_checksum(std::span(out).subspan(kP82DataStart)));
  return out;
}

}  // namespace kiv::pack
