// kiv play --tty: the screen in block characters, two pixel rows to a
// character, and keys read from the terminal.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>

#include "play_loop.h"

namespace kiv::tool {

// The screen as text: a frame around rows of " ", "▀", "▄" and "█".
void draw_blocks(const Screen& s, std::ostream& out);

class BlockView : public View {
 public:
  // `live`: each changed screen is drawn over the last (a terminal);
  // otherwise only printed screens are written (a transcript).
  BlockView(std::ostream& out, bool live) : out_(out), live_(live) {}
  void show(const emu::Machine& m, const Screen& s) override;
  void print(const emu::Machine& m, const Screen& s) override;

 private:
  std::ostream& out_;
  bool live_;
};

// Keys from the bytes a terminal sends (escape sequences for the arrows,
// F1 to F5, ...); `read` gives the next byte, false when none is waiting.
using ByteReader = std::function<bool(unsigned char& c)>;
std::unique_ptr<EventSource> keys_from_bytes(ByteReader read, const KeyTable& table);

// The terminal's keys, the terminal put in raw mode for as long as it lives;
// Ctrl-C or Ctrl-Q quits. Null when standard input is no terminal.
std::unique_ptr<EventSource> terminal_keys(const KeyTable& table);

}  // namespace kiv::tool
