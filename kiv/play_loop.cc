/*
 * Maps host keys to calculator keys, reads scripts of events and runs the loop that plays a
 * program. Each turn of play() takes events, runs the session to the next frame boundary, shows
 * the screen if it changed and, for a source in real time, sleeps until the frame is due.
 * key_bindings() alone settles the keyboard layout, and calculator_key() looks keys up in its
 * result.
 */
#include "play_loop.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <thread>

#include "cli.h"

namespace kiv::tool {
namespace {

struct Usual {
  HostKey key;
  char character;
  std::string_view names;  // the calculators' names for it, | between
  std::string_view shown;
};

// Order matters: a row claims its calculator key for good, so a later row that names the same code
// gets nothing.
constexpr Usual kUsual[] = {
    {HostKey::Up, 0, "K_UP", "Up"},
    {HostKey::Down, 0, "K_DOWN", "Down"},
    {HostKey::Left, 0, "K_LEFT", "Left"},
    {HostKey::Right, 0, "K_RIGHT", "Right"},
    {HostKey::Enter, 0, "K_ENTER", "Enter"},
    {HostKey::Escape, 0, "K_EXIT", "Esc"},
    {HostKey::Backspace, 0, "K_CLEAR", "Backspace"},
    {HostKey::Delete, 0, "K_DEL", "Delete"},
    {HostKey::Tab, 0, "K_SECOND", "Tab"},
    {HostKey::Insert, 0, "K_ALPHA", "Insert"},
    {HostKey::Home, 0, "K_MORE|K_MODE", "Home"},
    {HostKey::End, 0, "K_STO", "End"},
    {HostKey::F1, 0, "K_F1|K_YEQU", "F1"},
    {HostKey::F2, 0, "K_F2|K_WINDOW", "F2"},
    {HostKey::F3, 0, "K_F3|K_ZOOM", "F3"},
    {HostKey::F4, 0, "K_F4|K_TRACE", "F4"},
    {HostKey::F5, 0, "K_F5|K_GRAPH", "F5"},
    {HostKey::Character, '0', "K_0", "0"},
    {HostKey::Character, '1', "K_1", "1"},
    {HostKey::Character, '2', "K_2", "2"},
    {HostKey::Character, '3', "K_3", "3"},
    {HostKey::Character, '4', "K_4", "4"},
    {HostKey::Character, '5', "K_5", "5"},
    {HostKey::Character, '6', "K_6", "6"},
    {HostKey::Character, '7', "K_7", "7"},
    {HostKey::Character, '8', "K_8", "8"},
    {HostKey::Character, '9', "K_9", "9"},
    {HostKey::Character, '.', "K_DOT", "."},
    {HostKey::Character, ',', "K_COMMA", ","},
    {HostKey::Character, '+', "K_PLUS", "+"},
    {HostKey::Character, '-', "K_MINUS", "-"},
    {HostKey::Character, '*', "K_STAR", "*"},
    {HostKey::Character, '/', "K_SLASH", "/"},
    {HostKey::Character, '^', "K_RAISE|K_POWER", "^"},
    {HostKey::Character, '(', "K_LEFTPAR", "("},
    {HostKey::Character, ')', "K_RIGHTPAR", ")"},
    {HostKey::Character, '~', "K_SIGN", "~"},
};

// Handed out in this order, small letters first; no row above uses a letter, so the two sets of
// characters cannot meet.
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A frame lasts 1/300 s at the calculators' 6 MHz.
constexpr auto kFrameTime = std::chrono::microseconds(1'000'000 * kFrameTstates / 6'000'000);

}  // namespace

// The usual rows bind first, then letters go to the keys left over. A row takes the first of its
// names the table holds: with both K_MORE and K_MODE there under different codes, Home is K_MORE
// and K_MODE gets a letter.
std::vector<KeyBinding> key_bindings(const KeyTable& table) {
  std::vector<KeyBinding> bindings;
  std::set<uint8_t> bound;
  for (const Usual& u : kUsual) {
    for (std::string_view rest = u.names; !rest.empty();) {
      const size_t bar = rest.find('|');
      const std::string_view name = rest.substr(0, bar);
      rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
      auto it = table.find(name);
      if (it == table.end()) continue;
      if (bound.count(it->second)) break;  // another name of a key already bound
      bindings.push_back({u.key, u.character, it->first, std::string(u.shown), it->second});
      bound.insert(it->second);
      break;
    }
  }
  // The others by code; a name of a code already bound (an alias) needs none.
  std::vector<std::pair<uint8_t, std::string>> others;
  for (const auto& [name, code] : table)
    if (!bound.count(code)) others.emplace_back(code, name);
  // Sorted by code and then by name, so the same table gives the same letters, and of two names
  // for one code the first in order is listed.
  std::sort(others.begin(), others.end());
  size_t letter = 0;
  for (const auto& [code, name] : others) {
    if (letter == kLetters.size()) break;
    if (!bound.insert(code).second) continue;
    const char c = kLetters[letter++];
    bindings.push_back({HostKey::Character, c, name, std::string(1, c), code});
  }
  return bindings;
}

std::optional<uint8_t> calculator_key(HostKey key, char character, const KeyTable& table) {
  for (const KeyBinding& b : key_bindings(table))
    if (b.key == key && (key != HostKey::Character || b.character == character)) return b.code;
  return std::nullopt;
}

std::optional<ScriptedEvents> ScriptedEvents::read(const std::string& path, const KeyTable& keys,
                                                   std::ostream& err) {
  std::ifstream in(path);
  if (!in) {
    err << path << ": error: cannot read the events\n";
    return std::nullopt;
  }
  ScriptedEvents s;
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#') continue;
    auto fail = [&](const std::string& why) {
      err << path << ":" << n << ": error: " << why << "\n";
      return std::nullopt;
    };
    if (verb == "key" || verb == "keys") {
      // The names are joined with commas for parse_keys: `keys K_UP K_DOWN` becomes `K_UP,K_DOWN`.
      std::string list, name, why;
      while (words >> name) list += (list.empty() ? "" : ",") + name;
      auto codes = parse_keys(list, keys, why);
      if (!codes || codes->empty()) return fail(codes ? "key needs a key" : why);
      for (uint8_t c : *codes) s.events_.push_back({PlayEvent::Kind::Key, c, 0});
    } else if (verb == "wait") {
      long frames = 0;
      // next() stores the count less one, so a wait must be at least 1.
      if (!(words >> frames) || frames <= 0) return fail("wait takes a number of frames");
      s.events_.push_back({PlayEvent::Kind::Wait, 0, frames});
    } else if (verb == "screen") {
      s.events_.push_back({PlayEvent::Kind::Screen, 0, 0});
    } else if (verb == "quit") {
      s.events_.push_back({PlayEvent::Kind::Quit, 0, 0});
    } else {
      return fail("unknown event " + verb + " (key, wait, screen, quit)");
    }
  }
  return s;
}

// A wait of 3 returns the Wait event and then two empty ones, so three frames pass. Once the
// events run out each call returns Quit, so a script needs no quit line.
PlayEvent ScriptedEvents::next() {
  if (waiting_ > 0) {
    --waiting_;
    return {};
  }
  if (at_ == events_.size()) return {PlayEvent::Kind::Quit, 0, 0};
  const PlayEvent e = events_[at_++];
  if (e.kind == PlayEvent::Kind::Wait) waiting_ = e.frames - 1;
  return e;
}

int play(Session& session, EventSource& events, View& view, std::ostream& out, std::ostream& err,
         const std::string& source_path) {
  emu::Machine& m = session.machine();
  std::optional<Screen> last;
  auto next_frame = std::chrono::steady_clock::now();
  bool quit = false;
  while (m.running() && !quit) {
    // Events of this frame, up to the first that lets time pass.
    for (bool more = true; more;) {
      const PlayEvent e = events.next();
      more = false;
      switch (e.kind) {
        case PlayEvent::Kind::Key:
          session.press({e.key});
          // A source in real time gives at most one key a frame; any other is asked again at once,
          // so keys on successive script lines fall in the same frame.
          more = !events.real_time();
          break;
        case PlayEvent::Kind::Screen:
          view.print(m, screen_of(m));
          more = true;
          break;
        case PlayEvent::Kind::Quit:
          quit = true;
          break;
        case PlayEvent::Kind::Wait:
        case PlayEvent::Kind::Nothing:
          break;
      }
    }
    if (quit) break;
    // The next multiple of the frame length, even if the last run went past its mark: at 20,000
    // T-states a frame, 45,000 gives 60,000, so overshoot does not add up.
    const uint64_t end = (m.tstates() / kFrameTstates + 1) * kFrameTstates;
    session.run_until([&] { return m.tstates() >= end; }, std::numeric_limits<uint64_t>::max());
    Screen s = screen_of(m);
    if (!last || s != *last) {
      view.show(m, s);
      last = std::move(s);
    }
    if (events.real_time()) {
      // The deadline moves a fixed step from the previous one, not from now, so a slow frame is
      // made up by shorter sleeps after it.
      next_frame += kFrameTime;
      std::this_thread::sleep_until(next_frame);
    }
  }
  view.print(m, screen_of(m));
  if (m.returned()) {
    out << "the program returned\n";
    return kExitOk;
  }
  // Still running here means the events asked to quit, which is a success; what is left is a
  // machine that stopped without returning.
  if (m.running()) return kExitOk;
  err << source_path;
  if (session.line()) err << ":" << session.line();
  err << ": fault: " << m.fault() << "\n";
  return kExitFailed;
}

}  // namespace kiv::tool
