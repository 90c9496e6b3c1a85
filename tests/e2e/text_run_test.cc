// disp in its seven modes, and the two cursors that locate_t and locate_m
// place: what the display routines show, and where.
#include <string>
#include <vector>

#include "font.h"
#include "harness.h"
#include "profile_test_util.h"
#include "target_facts.h"

namespace e2e {
namespace {

std::vector<DisplayEvent> events_of(const RunResult& run, DisplayEvent::Kind kind) {
  std::vector<DisplayEvent> out;
  for (const DisplayEvent& e : run.display_events())
    if (e.kind == kind) out.push_back(e);
  return out;
}

class Text : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(Text);

// $0F9A takes both branches of each digit conversion (0, F, 9, A); the word
// form needs HL kept across the first call.
TEST_P(Text, HexShowsTwoDigitsForAByteAndFourForAWord) {
  auto run = compile_and_run(GetParam(),
                             "byte b\nword w\nb = 171\nw = $0F9A\nlocate_t 0 0\n"
                             "disp hex b\ndisp hex w\ndisp hex (b + 1)\n");
  EXPECT_EQ(run.transcript(), "AB0F9AAC");
  EXPECT_EQ(run.text_line(0).substr(0, 8), "AB0F9AAC");
}

TEST_P(Text, DeciShowsBytesAndWords) {
  auto run = compile_and_run(GetParam(),
                             "byte b\nword w\nb = 171\nw = 54321\nlocate_t 0 0\n"
                             "disp deci b\ndisp deci w\ndisp deci 5\ndisp deci 1000\n"
                             "disp deci (b + 1)\n");
  EXPECT_EQ(run.transcript(), "  17154321    5 1000  172");
}

TEST_P(Text, TextAndMenuShowConstantsAndVariables) {
  auto run = compile_and_run(GetParam(),
                             "string s 6\ns = \"KIV\"\ndisp text 2 1 \"HELLO\"\ndisp text 0 3 s\n"
                             "disp menu 10 20 \"AB\"\ndisp menu 30 40 s\n");
  EXPECT_EQ(run.text_line(1).substr(0, 7), "  HELLO");
  EXPECT_EQ(run.text_line(3).substr(0, 4), "KIV ");
  auto menu = events_of(run, DisplayEvent::Kind::kMenu);
  ASSERT_EQ(menu.size(), 5u);
  const struct {
    char ch;
    int x, y;
  } expected[] = {{'A', 10, 20}, {'B', 14, 20}, {'K', 30, 40}, {'I', 34, 40}, {'V', 38, 40}};
  for (size_t i = 0; i < menu.size(); ++i) {
    EXPECT_EQ(menu[i].ch, expected[i].ch) << i;
    EXPECT_EQ(menu[i].col, expected[i].x) << i;
    EXPECT_EQ(menu[i].row, expected[i].y) << i;
  }
}

// The text routines draw the characters into the screen the calculator
// shows: the large font in its cell of the text grid (inverted after
// `reverse`), the small font at the pen.
TEST_P(Text, TheScreenShowsTheTextDrawn) {
  auto run = compile_and_run(GetParam(), "cls\ndisp text 2 1 \"A\"\ndisp menu 10 20 \"B\"\n"
                                         "reverse\ndisp text 0 6 \"C\"\nnormal\n");
  int set = 0;
  for (int y = 0; y < kLargeCellHeight; ++y)
    for (int x = 0; x < kLargeCellWidth; ++x) {
      EXPECT_EQ(run.pixel(12 + x, 8 + y), large_font_pixel('A', x, y)) << x << "," << y;
      EXPECT_EQ(run.pixel(x, 48 + y), !large_font_pixel('C', x, y)) << x << "," << y;
      set += run.pixel(12 + x, 8 + y);
    }
  EXPECT_GT(set, 10);
  for (int y = 0; y < kSmallCellHeight; ++y)
    for (int x = 0; x < Display::kMenuCharWidth; ++x)
      EXPECT_EQ(run.pixel(10 + x, 20 + y), small_font_pixel('B', x, y)) << x << "," << y;
  EXPECT_FALSE(run.pixel(30, 30));  // nothing drawn elsewhere
}

// The string operand is one word; the words after it are not pasted into
// the instruction.
TEST_P(Text, WordsAfterTheStringOperandAreIgnored) {
  auto run = compile_and_run(GetParam(), "disp text 0 0 \"OK\" and then some\n");
  EXPECT_EQ(run.transcript(), "OK");
}

// char_tx moves the cursor on, char_tr leaves it, so the next character
// lands on the same cell; char_m writes at the menu cursor.
TEST_P(Text, CharacterModes) {
  auto run = compile_and_run(GetParam(),
                             "byte c\nc = 'C'\nlocate_t 5 2\ndisp char_tx 'A'\ndisp char_tr 'B'\n"
                             "disp char_tx c\nlocate_m 12 12\ndisp char_m 'M'\n");
  EXPECT_EQ(run.transcript(), "ABCM");
  EXPECT_EQ(run.text_line(2).substr(0, 8), "     AC ");
  EXPECT_EQ(run.mem(run.address(run.has_symbol("CURCOL") ? "CURCOL" : "CURSOR_COL")), 7);
  auto menu = events_of(run, DisplayEvent::Kind::kMenu);
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0].col, 12);
  EXPECT_EQ(menu[0].row, 12);
}

// On the TI-82 locate_m puts its first operand in the vertical byte, unlike
// disp menu on the same calculator and locate_m everywhere else.
TEST_P(Text, LocateMPlacesTheMenuCursor) {
  auto run = compile_and_run(GetParam(), "locate_m 10 20\ndisp char_m 'M'\n");
  auto menu = events_of(run, DisplayEvent::Kind::kMenu);
  ASSERT_EQ(menu.size(), 1u);
  const bool swapped = target_facts(GetParam()).locate_m_swaps;
  EXPECT_EQ(menu[0].col, swapped ? 20 : 10);
  EXPECT_EQ(menu[0].row, swapped ? 10 : 20);
}

// A second position operand whose load goes through HL (popped, read
// through a pointer, an element) must not clobber the first one, which the
// TI-82, TI-83 and TI-86 lines park in H or L.
TEST_P(Text, CursorKeepsTheFirstOperandWhateverTheSecondIs) {
  const char* setup =
      "byte r\nbarray arr 3\nword p\nbmatrix m 2 2\nr = 2\narr[1] = 4\np = $8900\n^p = 5\n"
      "m{1,1} = 6\n";
  const struct {
    const char* second;
    int value;
  } seconds[] = {{"(r + 1)", 3}, {"^p", 5}, {"arr[1]", 4}, {"m{1,1}", 6}, {"r", 2}};
  std::string kiv = setup;
  for (const auto& s : seconds)
    kiv += std::string("locate_t 7 ") + s.second + "\ndisp char_tx 'T'\n" +
           "disp menu 9 " + s.second + " \"M\"\n";
  kiv += "locate_t (r + 1) (r + 4)\ndisp char_tx 'S'\n"
         "disp text (r + 3) (r + 1) \"U\"\n"
         "locate_m 11 (r + 1)\ndisp char_m 'L'\n";
  auto run = compile_and_run(GetParam(), kiv);

  auto text = events_of(run, DisplayEvent::Kind::kText);
  auto menu = events_of(run, DisplayEvent::Kind::kMenu);
  ASSERT_EQ(text.size(), std::size(seconds) + 2);
  ASSERT_EQ(menu.size(), std::size(seconds) + 1);
  for (size_t i = 0; i < std::size(seconds); ++i) {
    EXPECT_EQ(text[i].col, 7) << "locate_t 7 " << seconds[i].second;
    EXPECT_EQ(text[i].row, seconds[i].value) << "locate_t 7 " << seconds[i].second;
    EXPECT_EQ(menu[i].col, 9) << "disp menu 9 " << seconds[i].second;
    EXPECT_EQ(menu[i].row, seconds[i].value) << "disp menu 9 " << seconds[i].second;
  }
  const DisplayEvent& both_stacked = text[std::size(seconds)];
  EXPECT_EQ(both_stacked.col, 3);
  EXPECT_EQ(both_stacked.row, 6);
  const DisplayEvent& disp_text = text[std::size(seconds) + 1];
  EXPECT_EQ(disp_text.col, 5);
  EXPECT_EQ(disp_text.row, 3);
  const DisplayEvent& located = menu.back();
  const bool swapped = target_facts(GetParam()).locate_m_swaps;
  EXPECT_EQ(located.col, swapped ? 3 : 11);
  EXPECT_EQ(located.row, swapped ? 11 : 3);
}

}  // namespace
}  // namespace e2e
