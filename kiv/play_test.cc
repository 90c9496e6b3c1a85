// kiv play's parts that the scripted sessions do not reach: the terminal's
// keys, and files of events that are wrong.
#include <gtest/gtest.h>

#include <sstream>

#include "play_loop.h"
#include "play_tty.h"
#include "support/process.h"

namespace kiv::tool {
namespace {

// Each name here has a usual computer key, so none is put on a letter. That is why "q" below
// presses nothing.
const KeyTable kKeys = {{"K_UP", 4},  {"K_LEFT", 2}, {"K_ENTER", 9}, {"K_EXIT", 0x37},
                        {"K_F1", 0x35}, {"K_5", 0x1B}, {"K_DEL", 0x20}, {"K_PLUS", 0x0A}};

// Each case feeds one key's bytes through a reader that reports false at their end, as a terminal
// with nothing waiting does. For ESC [ 3 ~ the decoder collects "[3~", finds Delete and so gives
// K_DEL, 0x20. A lone ESC finds no byte after it and becomes Escape, here K_EXIT.
TEST(PlayKeys, TheTerminalsBytesPressTheCalculatorsKeys) {
  const struct {
    std::string bytes;
    PlayEvent::Kind kind;
    uint8_t key;
  } cases[] = {
      {"\x1b[A", PlayEvent::Kind::Key, 4},      {"\x1bOA", PlayEvent::Kind::Key, 4},
      {"\x1b[D", PlayEvent::Kind::Key, 2},      {"\r", PlayEvent::Kind::Key, 9},
      {"\x1bOP", PlayEvent::Kind::Key, 0x35},   {"\x1b[3~", PlayEvent::Kind::Key, 0x20},
      {"\x1b", PlayEvent::Kind::Key, 0x37},     {"5", PlayEvent::Kind::Key, 0x1B},
      {"+", PlayEvent::Kind::Key, 0x0A},        {"\x03", PlayEvent::Kind::Quit, 0},
      {"\x11", PlayEvent::Kind::Quit, 0},       {"\x1b[Z", PlayEvent::Kind::Nothing, 0},
      {"q", PlayEvent::Kind::Nothing, 0},       {"", PlayEvent::Kind::Nothing, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    size_t at = 0;
    auto keys = keys_from_bytes(
        [&](unsigned char& b) {
          if (at == c.bytes.size()) return false;
          b = static_cast<unsigned char>(c.bytes[at++]);
          return true;
        },
        kKeys);
    const PlayEvent e = keys->next();
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_EQ(e.key, c.key);
    // An unknown sequence such as ESC [ Z must be used up too, or its tail would be taken for
    // typed characters on the next call.
    EXPECT_EQ(at, c.bytes.size());  // the whole sequence read
  }
}

// The usual keys first; each other named key on a letter in the order of
// the codes; a second name of a bound code (K_MODE beside K_EXIT) on none.
TEST(PlayKeys, EveryNamedKeyHasAComputerKey) {
  // Up, Esc and F1 take codes 4, 0x37 and 0x35. The other three sort by code, 0x16, 0x1E, 0x26,
  // and so get a, b and c, whatever their order in the table. Nothing is left for d.
  const KeyTable table = {{"K_UP", 4},    {"K_EXIT", 0x37}, {"K_MODE", 0x37}, {"K_YEQU", 0x35},
                          {"K_SIN", 0x26}, {"K_COS", 0x1E},  {"K_TAN", 0x16}};
  std::vector<std::string> shown;
  for (const KeyBinding& b : key_bindings(table)) shown.push_back(b.shown + " " + b.name);
  EXPECT_EQ(shown, (std::vector<std::string>{"Up K_UP", "Esc K_EXIT", "F1 K_YEQU", "a K_TAN",
                                             "b K_COS", "c K_SIN"}));
  EXPECT_EQ(calculator_key(HostKey::Character, 'b', table), 0x1E);
  EXPECT_EQ(calculator_key(HostKey::F1, 0, table), 0x35);
  EXPECT_EQ(calculator_key(HostKey::Character, 'd', table), std::nullopt);
}

TEST(PlayEvents, WrongLinesAreReportedAtTheirLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"key K_UP\nkey K_NONE\n", "e.events:2: error: unknown key K_NONE"},
      {"wait\n", "e.events:1: error: wait takes a number of frames"},
      {"wait -2\n", "e.events:1: error: wait takes a number of frames"},
      {"# a comment\njump\n", "e.events:2: error: unknown event jump (key, wait, screen, quit)"},
  };
  for (const auto& c : cases) {
    test_support::TempDir dir;
    const std::string path = (dir.path() / "e.events").string();
    test_support::write_file(path, c.text);
    std::ostringstream err;
    EXPECT_FALSE(ScriptedEvents::read(path, kKeys, err));
    // Searched for within the output, since the path printed before the message's file name varies
    // with the temporary directory.
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace kiv::tool
