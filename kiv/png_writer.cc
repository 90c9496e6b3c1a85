/*
 * Draws a two-tone screen as an 8-bit grey PNG, asking `on` once for each pixel. The picture goes
 * to the scratch name that replace_file hands in, and the callback's result reports whether
 * writing and closing both worked.
 */
#include "png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "atomic_file.h"

namespace kiv::tool {
namespace {

constexpr png_byte kDark = 0x20;   // an LCD's dark pixel
constexpr png_byte kLight = 0xC8;  // and its background

bool write_png(std::FILE* f, int width, int height, int scale,
               const std::function<bool(int, int)>& on) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Built before setjmp, so a jump back from libpng passes over no constructor and the vector is
  // still freed on return.
  std::vector<png_byte> row(static_cast<size_t>(width * scale));
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width * scale, height * scale, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      std::memset(&row[static_cast<size_t>(x * scale)], on(x, y) ? kDark : kLight, scale);
    // The row already holds each pixel `scale` bytes wide; writing it `scale` times makes the
    // square.
    for (int i = 0; i < scale; ++i) png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_screen_png(const std::string& path, int width, int height, int scale,
                      const std::function<bool(int x, int row)>& on, std::string& error) {
  return replace_file(path, error, [&](const std::string& scratch, std::string& why) {
    std::FILE* f = std::fopen(scratch.c_str(), "wb");
    if (!f) {
      why = "cannot write " + path + ": " + std::strerror(errno);
      return false;
    }
    // The file is closed even after a failed write, and the close counts as well, because buffered
    // bytes may reach the disk only then.
    const bool written = write_png(f, width, height, scale, on);
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) why = "cannot write the picture " + path;
    return written && closed;
  });
}

}  // namespace kiv::tool
