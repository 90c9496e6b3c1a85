/*
 * Models the screen in memory and logs what is shown on it. Text and menu characters both pass
 * through record, which feeds a bounded event list and transcript, but only text changes the
 * character grid. The caller owns the cursors and passes them by reference, and pixels live in a
 * separate array that text never touches.
 */
#include "display.h"

namespace kiv::emu {

Display::Display(int columns, int rows, int pixel_width)
    : columns_(columns),
      rows_(rows),
      pixel_width_(pixel_width),
      screen_(rows, std::string(columns, ' ')),
      pixels_(pixel_width * kPixelRows, false) {}

void Display::record(const DisplayEvent& e) {
  if (events_.size() < kEventsKept)
    events_.push_back(e);
  else
    ++events_dropped_;
  // A clear counts as an event but has no character for the transcript.
  if (e.kind == DisplayEvent::Kind::kClear) return;
  transcript_ += e.ch;
  // Dropping the older half at twice the bound costs O(1) a character.
  if (transcript_.size() >= 2 * kTranscriptKept) {
    // At 131072 characters this drops the oldest 65536 and keeps the newest 65536.
    const std::size_t drop = transcript_.size() - kTranscriptKept;
    transcript_.erase(0, drop);
    transcript_dropped_ += drop;
  }
}

void Display::text(char c, int& row, int& col, bool inverse, bool advance) {
  // Recorded before the bounds check and the cursor move, so an off-screen character is still
  // logged, at the position it was given.
  record({DisplayEvent::Kind::kText, c, row, col, inverse});
  if (row >= 0 && row < rows_ && col >= 0 && col < columns_) screen_[row][col] = c;
  if (!advance) return;
  if (++col < columns_) return;
  col = 0;
  if (++row < rows_) return;
  // On a 3 by 2 screen, a character at row 1, column 2 moves the cursor to row 2; the grid scrolls
  // and the cursor returns to row 1, column 0.
  row = rows_ - 1;
  screen_.erase(screen_.begin());
  screen_.push_back(std::string(columns_, ' '));
}

void Display::menu(char c, int& x, int y, bool inverse) {
  record({DisplayEvent::Kind::kMenu, c, y, x, inverse});
  x += kMenuCharWidth;
}

void Display::clear_text() {
  for (std::string& r : screen_) r.assign(columns_, ' ');
}

void Display::clear_all() {
  clear_text();
  pixels_.assign(pixels_.size(), false);
  record({DisplayEvent::Kind::kClear, 0, 0, 0, false});
}

std::string Display::line(int row) const {
  return row >= 0 && row < rows_ ? screen_[row] : std::string();
}

void Display::set_pixel(int x, int row, int mode) {
  if (x < 0 || x >= pixel_width_ || row < 0 || row >= kPixelRows) return;
  size_t i = static_cast<size_t>(row * pixel_width_ + x);
  // Any mode other than 1 or 2 turns the pixel off.
  pixels_[i] = mode == 2 ? !pixels_[i] : mode == 1;
}

bool Display::pixel(int x, int row) const {
  if (x < 0 || x >= pixel_width_ || row < 0 || row >= kPixelRows) return false;
  return pixels_[row * pixel_width_ + x];
}

}  // namespace kiv::emu
