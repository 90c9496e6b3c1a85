// kiv play in a window (SDL2): the screen at 4x, the computer's keys as the
// calculator's (key_bindings), closing the window quits.
#pragma once

#include <memory>
#include <string>

#include "play_loop.h"

namespace kiv::tool {

class Window;

// Null, with `error`, when no window can be opened.
std::unique_ptr<Window> open_window(const std::string& title, int width, int height,
                                    std::string& error);

class Window : public View {
 public:
  virtual ~Window() = default;
  // The window's keys, for as long as the window lives.
  virtual EventSource& keys(const KeyTable& table) = 0;
};

}  // namespace kiv::tool
