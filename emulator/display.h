// What the emulated display routines showed: a text screen, the order in
// which characters appeared, and (for the TI-83, whose screen is not in
// memory) the pixels the point routine set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::emu {

struct DisplayEvent {
  enum class Kind { kText, kMenu, kClear };
  Kind kind;
  char ch;       // the character shown (text and menu)
  int row, col;  // text: cursor row and column; menu: y and x
  bool inverse;  // text shown inverted (the reverse flag)
};

class Display {
 public:
  Display(int columns, int rows, int pixel_width);

  // Shows c at the text cursor (row, col); with `advance` moves the cursor
  // on, wrapping to the next row and scrolling at the bottom.
  void text(char c, int& row, int& col, bool inverse, bool advance);
  // Shows c at the menu cursor (x, y) and moves x on by one character cell.
  void menu(char c, int& x, int y, bool inverse);
  void clear_text();
  void clear_all();

  std::string line(int row) const;
  // The characters shown, in order: the last kTranscriptKept of them at
  // least, so that memory stays flat however long a program runs.
  const std::string& transcript() const { return transcript_; }
  // How many characters shown before the transcript's first are no longer kept.
  std::uint64_t transcript_dropped() const { return transcript_dropped_; }
  // The first kEventsKept events; later ones are counted only.
  const std::vector<DisplayEvent>& events() const { return events_; }
  std::uint64_t events_dropped() const { return events_dropped_; }

  // The separate pixel screen, row 0 at the top.
  void set_pixel(int x, int row, int mode);  // 0 off, 1 on, 2 invert
  bool pixel(int x, int row) const;

  static constexpr std::size_t kTranscriptKept = 1 << 16;
  static constexpr std::size_t kEventsKept = 1 << 16;
  static constexpr int kMenuCharWidth = 4;
  static constexpr int kPixelRows = 64;

 private:
  int columns_, rows_, pixel_width_;
  std::vector<std::string> screen_;
  void record(const DisplayEvent& e);

  std::string transcript_;
  std::uint64_t transcript_dropped_ = 0;
  std::vector<DisplayEvent> events_;
  std::uint64_t events_dropped_ = 0;
  std::vector<bool> pixels_;
};

}  // namespace kiv::emu
