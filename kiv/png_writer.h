// The emulated screen as a PNG picture (libpng), each pixel drawn as a
// square of `scale` by `scale`.
#pragma once

#include <functional>
#include <string>

namespace kiv::tool {

// `on(x, row)` tells whether the pixel is dark; row 0 is the top.
bool write_screen_png(const std::string& path, int width, int height, int scale,
                      const std::function<bool(int x, int row)>& on, std::string& error);

}  // namespace kiv::tool
