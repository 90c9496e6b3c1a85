/*
 * Plays in a terminal: screens go out as block characters and keys are decoded from the bytes that
 * come in. BlockView either redraws in place or writes only the screens asked for, both through
 * draw_blocks. ByteKeys turns bytes from any reader into events, which lets it run without a
 * terminal. TerminalKeys feeds it standard input and puts the terminal's settings back when
 * destroyed. The reader must not block, since next() is asked once a frame.
 */
#include "play_tty.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <ostream>
#include <string>

namespace kiv::tool {

void draw_blocks(const Screen& s, std::ostream& out) {
  // Indexed by two bits, 1 for the upper pixel and 2 for the lower: upper off and lower on gives
  // 2, the lower half block.
  static const char* const kBlocks[4] = {" ", "\u2580", "\u2584", "\u2588"};
  const std::string rule = "+" + std::string(s.width, '-') + "+\n";
  out << rule;
  for (int row = 0; row < s.height; row += 2) {
    out << "|";
    for (int x = 0; x < s.width; ++x) {
      // With an odd height the last row has no partner, and its lower half counts as off.
      const bool lower = row + 1 < s.height && s.on(x, row + 1);
      out << kBlocks[(s.on(x, row) ? 1 : 0) | (lower ? 2 : 0)];
    }
    out << "|\n";
  }
  out << rule;
}

void BlockView::show(const emu::Machine&, const Screen& s) {
  if (!live_) return;
  out_ << "\x1b[H";  // over the last one
  draw_blocks(s, out_);
  // Without the flush a frame could sit in the stream's buffer while play goes on.
  out_.flush();
}

void BlockView::print(const emu::Machine& m, const Screen& s) {
  if (live_) return show(m, s);
  draw_blocks(s, out_);
}

namespace {

// Holds the table by reference, so the table must outlive it. One call of next() uses up one key's
// bytes at most.
class ByteKeys : public EventSource {
 public:
  ByteKeys(ByteReader read, const KeyTable& table) : read_(std::move(read)), table_(table) {}

  PlayEvent next() override {
    unsigned char c = 0;
    if (!read_(c)) return {};
    // Raw mode stops the terminal from turning Ctrl-C into a signal, so it has to be recognised
    // here as a byte.
    if (c == 3 || c == 17) return {PlayEvent::Kind::Quit, 0, 0};  // Ctrl-C, Ctrl-Q
    std::optional<uint8_t> key = decode(c);
    if (!key) return {};
    return {PlayEvent::Kind::Key, *key, 0};
  }
  bool real_time() const override { return true; }

 private:
  std::optional<uint8_t> key(HostKey k, char c = 0) const { return calculator_key(k, c, table_); }

  // Escape sequences of the usual terminals: ESC [ A for Up, ESC O P for F1, ...
  std::optional<uint8_t> decode(unsigned char c) {
    if (c == '\r' || c == '\n') return key(HostKey::Enter);
    if (c == 127 || c == 8) return key(HostKey::Backspace);
    if (c == '\t') return key(HostKey::Tab);
    if (c != 27) return key(HostKey::Character, static_cast<char>(c));
    std::string seq;
    // A letter or ~ ends a sequence, but not as its first character: the O of "OP" is a letter
    // itself. ESC [ 1 5 ~ collects "[15~", which is F5. The limit of six keeps a stream without an
    // end mark from being swallowed.
    for (unsigned char d; seq.size() < 6 && read_(d);) {
      seq += static_cast<char>(d);
      if (seq.size() > 1 && (std::isalpha(d) || d == '~')) break;
    }
    static const std::pair<const char*, HostKey> kSequences[] = {
        {"[A", HostKey::Up},    {"[B", HostKey::Down},  {"[C", HostKey::Right}, {"[D", HostKey::Left},
        {"OA", HostKey::Up},    {"OB", HostKey::Down},  {"OC", HostKey::Right}, {"OD", HostKey::Left},
        {"OP", HostKey::F1},    {"OQ", HostKey::F2},    {"OR", HostKey::F3},    {"OS", HostKey::F4},
        {"[15~", HostKey::F5},  {"[3~", HostKey::Delete}, {"[2~", HostKey::Insert},
        {"[H", HostKey::Home},  {"[F", HostKey::End},   {"[1~", HostKey::Home}, {"[4~", HostKey::End},
    };
    // ESC with nothing waiting behind it is the Esc key itself.
    if (seq.empty()) return key(HostKey::Escape);
    for (const auto& [text, k] : kSequences)
      if (seq == text) return key(k);
    return std::nullopt;
  }

  ByteReader read_;
  const KeyTable& table_;
};

// `saved` must be the settings from before raw mode, as the destructor restores them.
class TerminalKeys : public ByteKeys {
 public:
  TerminalKeys(const KeyTable& table, const termios& saved)
      : ByteKeys([](unsigned char& c) { return read(STDIN_FILENO, &c, 1) == 1; }, table),
        saved_(saved) {}
  ~TerminalKeys() override { tcsetattr(STDIN_FILENO, TCSANOW, &saved_); }

 private:
  termios saved_;
};

}  // namespace

std::unique_ptr<EventSource> keys_from_bytes(ByteReader read, const KeyTable& table) {
  return std::make_unique<ByteKeys>(std::move(read), table);
}

std::unique_ptr<EventSource> terminal_keys(const KeyTable& table) {
  termios saved;
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) return nullptr;
  termios raw = saved;
  cfmakeraw(&raw);
  raw.c_oflag |= OPOST;  // LF still starts a new line
  raw.c_cc[VMIN] = 0;    // reads return at once
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return nullptr;
  return std::make_unique<TerminalKeys>(table, saved);
}

}  // namespace kiv::tool
