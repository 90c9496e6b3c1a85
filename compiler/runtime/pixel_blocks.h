// The shell profiles' pixel routines. In: B = x, C = y. FIND_PIXEL turns them
// into the byte offset in screen memory (HL) and the pixel's bit mask (A).
#pragma once

#include <span>
#include <string_view>

namespace kiv {

std::span<const std::string_view> put_pixel_block();  // sys_PutPixel, 7 lines
std::span<const std::string_view> del_pixel_block();  // sys_DelPixel, 8 lines
std::span<const std::string_view> xor_pixel_block();  // sys_XorPixel, 7 lines

}  // namespace kiv
