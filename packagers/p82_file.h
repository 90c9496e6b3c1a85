// The TI-82 program file (.82P) that Graph Link sends to the calculator: a
// 55-byte header, an 11-byte variable header, the program variable and a
// checksum. Both wrappers write this one layout and differ only in a few
// fields, which they pass in as a P82Variable.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::pack {

inline constexpr std::size_t kP82CommentSize = 42;
inline constexpr std::size_t kP82NameSize = 8;
inline constexpr std::size_t kP82DataStart = 55;   // first byte the checksum covers
inline constexpr std::size_t kP82Overhead = 77;    // file size minus the object size
// The data-length field holds N + 20 in 16 bits; a larger object would wrap
// every length field and give a file the calculator misreads.
inline constexpr std::size_t kP82MaxObjectSize = 0xFFFF - 20;

inline constexpr std::uint8_t kP82TypeProgram = 0x05;
inline constexpr std::uint8_t kP82TypeProtected = 0x06;

struct P82Variable {
  std::string_view comment;   // at most 42 characters
  std::uint8_t comment_pad;   // fills the comment field after the text
  std::uint8_t type;
  std::string name;           // at most 8 characters
  std::array<std::uint8_t, 3> prefix;  // the program's first bytes, before the object
};

bool p82_fits(std::size_t object_size);

// The whole file for `object` wrapped as `var`. `object` must fit (p82_fits)
// and the name must be at most 8 characters; otherwise std::length_error.
std::vector<std::uint8_t> p82_image(const P82Variable& var,
                                    std::span<const std::uint8_t> object);

// Low 16 bits of the byte sum: the file's checksum over its data part.
std::uint16_t p82_checksum(std::span<const std::uint8_t> data);

}  // namespace kiv::pack
