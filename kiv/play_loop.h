// kiv play: the program runs at the calculator's pace, a frame per
// interrupt period, while keys come from the keyboard (a window or the
// terminal) or from a file of events, and a view shows each changed screen.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debug_session.h"

namespace kiv::tool {

// A key of the computer's keyboard, as the window and the terminal read it.
enum class HostKey {
  Up, Down, Left, Right, Enter, Escape, Backspace, Delete, Tab, Insert, Home, End, PageUp,
  PageDown, F1, F2, F3, F4, F5, Character,
};

struct KeyBinding {
  HostKey key;
  char character;      // for HostKey::Character
  std::string name;    // the calculator key it presses
  std::string shown;   // how the list names the computer's key
  uint8_t code;
};
// The computer's keys and the calculator keys they press, for the key names
// of a calculator (docs/kiv.md): the usual keys first (arrows, Enter, Esc
// for EXIT, digits, F1 to F5 for the five keys under the screen, ...), then
// each named key still without one on a letter, a to z and A to Z, in the
// order of the keys' codes.
std::vector<KeyBinding> key_bindings(const KeyTable& table);
// The code of the calculator key a computer key presses, if any.
std::optional<uint8_t> calculator_key(HostKey key, char character, const KeyTable& table);

struct PlayEvent {
  enum class Kind { Nothing, Key, Wait, Screen, Quit };
  Kind kind = Kind::Nothing;
  uint8_t key = 0;
  long frames = 0;  // Wait
};

// Where keys come from: asked once a frame.
class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual PlayEvent next() = 0;
  // Whether frames keep the calculator's pace (a keyboard), or run as fast
  // as they can (a file of events).
  virtual bool real_time() const = 0;
};

// A file of events, a line each: "key K_RIGHT" (or several keys), "wait N"
// (frames), "screen" (the view prints the screen), "quit"; its end quits.
class ScriptedEvents : public EventSource {
 public:
  // Nothing, with "file:line: error: ..." on `err`, when a line is wrong.
  static std::optional<ScriptedEvents> read(const std::string& path, const KeyTable& keys,
                                            std::ostream& err);
  PlayEvent next() override;
  bool real_time() const override { return false; }

 private:
  std::vector<PlayEvent> events_;
  size_t at_ = 0;
  long waiting_ = 0;
};

class View {
 public:
  virtual ~View() = default;
  // Each screen that differs from the one before.
  virtual void show(const emu::Machine& m, const Screen& s) = 0;
  // Asked for by a "screen" event, and at the end.
  virtual void print(const emu::Machine& m, const Screen& s) = 0;
};

// Plays until the program ends or the source quits; the exit status.
int play(Session& session, EventSource& events, View& view, std::ostream& out, std::ostream& err,
         const std::string& source_path);

}  // namespace kiv::tool
