/*
 * Converts between screens and PNG pictures with libpng's simplified API. Both writers go through
 * write_rgb, which asks a callback for the colour of each screen pixel, enlarges it by
 * kScreenScale, and encodes in memory before write_bytes puts the result on disk. The reader
 * accepts any whole scale, so pictures written here can serve as expected screens.
 */
#include "test_png.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "atomic_file.h"

namespace kiv::tool {
namespace {

struct Rgb {
  png_byte r, g, b;
};
constexpr Rgb kDark{0x20, 0x20, 0x20};
constexpr Rgb kLight{0xC8, 0xC8, 0xC8};
constexpr Rgb kMissing{0xE0, 0x20, 0x20};
constexpr Rgb kExtra{0x20, 0x40, 0xE0};

bool write_rgb(const std::string& path, int width, int height,
               const std::function<Rgb(int x, int row)>& colour, std::string& error) {
  const int w = width * kScreenScale, h = height * kScreenScale;
  std::vector<png_byte> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Integer division maps a block of picture pixels to one screen pixel: at scale 4, columns 0
      // to 3 ask for x 0 and column 4 for x 1.
      const Rgb c = colour(x / kScreenScale, y / kScreenScale);
      png_byte* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // With no buffer, the call only works out how many bytes the PNG needs and puts that in size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    error = "cannot make the picture " + path;
    return false;
  }
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr)) {
    error = "cannot make the picture " + path;
    return false;
  }
  // The second call sets size to the bytes really written, so the buffer is cut to match.
  bytes.resize(size);
  return write_bytes(path, bytes, error);
}

}  // namespace

std::optional<Screen> read_screen_png(const std::string& path, int width, int height,
                                      std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = "cannot read the picture " + path;
    return std::nullopt;
  }
  // Set between the two read calls: libpng then converts whatever the file holds to one grey byte
  // per pixel.
  image.format = PNG_FORMAT_GRAY;
  const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  // For a screen 128 wide, a picture 256 wide gives scale 2. One 250 wide gives 1, and the test
  // below refuses it as 250 is not 128; a narrower one gives 0.
  const int scale = w / width;
  if (scale < 1 || w != width * scale || h != height * scale) {
    // Needed on this path because png_image_finish_read, which otherwise releases the reader's
    // state, is not reached.
    png_image_free(&image);
    error = path + " is " + std::to_string(w) + " x " + std::to_string(h) + ", not a screen of " +
            std::to_string(width) + " x " + std::to_string(height) + " at a whole scale";
    return std::nullopt;
  }
  std::vector<png_byte> grey(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) {
    error = "cannot read the picture " + path;
    return std::nullopt;
  }
  Screen s{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
  // One sample, the top left of each block, stands for the whole block.
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x)
      s.pixels[static_cast<size_t>(row) * width + x] =
          grey[static_cast<size_t>(row * scale) * w + x * scale] < 0x80;
  return s;
}

bool write_screen(const std::string& path, const Screen& s, std::string& error) {
  return write_rgb(path, s.width, s.height,
                   [&](int x, int row) { return s.on(x, row) ? kDark : kLight; }, error);
}

// The size comes from actual and both screens are read at the same places, so expected must have
// the same width and height.
bool write_difference(const std::string& path, const Screen& actual, const Screen& expected,
                      std::string& error) {
  return write_rgb(
      path, actual.width, actual.height,
      [&](int x, int row) {
        const bool a = actual.on(x, row), e = expected.on(x, row);
        if (a == e) return a ? kDark : kLight;
        return e ? kMissing : kExtra;
      },
      error);
}

}  // namespace kiv::tool
