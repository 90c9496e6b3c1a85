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
  const std::string& transcript() const { return transcript_; }
  const std::vector<DisplayEvent>& events() const { return events_; }

  // The separate pixel screen, row 0 at the top.
  void set_pixel(int x, int row, int mode);  // 0 off, 1 on, 2 invert
  bool pixel(int x, int row) const;

  static constexpr int kMenuCharWidth = 4;
  static constexpr int kPixelRows = 64;

 private:
  int columns_, rows_, pixel_width_;
  std::vector<std::string> screen_;
  std::string transcript_;
  std::vector<DisplayEvent> events_;
  std::vector<bool> pixels_;
};

}  // namespace kiv::emu
