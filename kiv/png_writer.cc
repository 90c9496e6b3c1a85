/*
 * Draws a screen as an 8-bit grey PNG, asking a callback for each pixel. libpng's output is
 * collected in a byte vector through append, and write_screen_png passes it to write_bytes only
 * once the picture is complete, so a failed encoding never reaches the file.
 */
#include "png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

#include "atomic_file.h"

namespace kiv::tool {
namespace {

constexpr png_byte kDark = 0x20;   // an LCD's dark pixel
constexpr png_byte kLight = 0xC8;  // and its background

// libpng calls this with each piece of output; the io pointer is the vector given to
// png_set_write_fn.
void append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// The picture is made in memory and written by the one file writer.
bool write_png(std::vector<std::uint8_t>& out, int width, int height, int scale,
               const std::function<bool(int, int)>& on) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(static_cast<size_t>(width * scale));
  // libpng reports an error by jumping back here, from any later call. `row` is declared above
  // this point so that its destructor still runs on that path.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, &out, append, nullptr);
  png_set_IHDR(png, info, width * scale, height * scale, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      std::memset(&row[static_cast<size_t>(x * scale)], on(x, y) ? kDark : kLight, scale);
    for (int i = 0; i < scale; ++i) png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_screen_png(const std::string& path, int width, int height, int scale,
                      const std::function<bool(int x, int row)>& on, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!write_png(bytes, width, height, scale, on)) {
    error = "cannot make the picture " + path;
    return false;
  }
  return write_bytes(path, bytes, error);
}

}  // namespace kiv::tool
