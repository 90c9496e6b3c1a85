// Screens as pictures for kiv test: an expected screen read back from a
// PNG, the actual and expected screens written at kiv's 4x scale, and a
// picture of where they differ.
#pragma once

#include <optional>
#include <string>

#include "debug_session.h"

namespace kiv::tool {

inline constexpr int kScreenScale = 4;

// A PNG of a screen at 1x or any whole scale: a pixel is dark when its
// grey level is below the middle. Nothing, with `error`, when it cannot be
// read or has another size.
std::optional<Screen> read_screen_png(const std::string& path, int width, int height,
                                      std::string& error);

bool write_screen(const std::string& path, const Screen& s, std::string& error);

// Black and light grey where the two agree; red where only `expected` is
// dark, blue where only `actual` is.
bool write_difference(const std::string& path, const Screen& actual, const Screen& expected,
                      std::string& error);

}  // namespace kiv::tool
