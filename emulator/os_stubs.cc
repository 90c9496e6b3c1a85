#include "os_stubs.h"

#include <cstdio>
#include <map>
#include <string>

#include "entry_points.h"
#include "font.h"
#include "layout.h"
#include "machine.h"
#include "memory_map.h"

namespace kiv::emu {
namespace {

constexpr uint8_t kZeroFlag = 0x40;
constexpr size_t kLongestString = 256;
constexpr int kTextRows = 8;

// Shell transfers: the call is followed by the .dw of a label assembled at 0.
uint16_t relocated_operand(Machine& m, uint16_t at) {
  return static_cast<uint16_t>(m.read_word(at) + m.program_base());
}

void shell_call(Machine& m) {
  uint16_t operand = m.pop();
  m.push(static_cast<uint16_t>(operand + 2));
  m.jump(relocated_operand(m, operand));
}

void shell_jump(Machine& m) { m.jump(relocated_operand(m, m.pop())); }

void shell_jump_if(Machine& m, bool zero) {
  uint16_t operand = m.pop();
  bool taken = ((m.reg(regAF) & kZeroFlag) != 0) == zero;
  m.jump(taken ? relocated_operand(m, operand) : static_cast<uint16_t>(operand + 2));
}
void shell_jump_z(Machine& m) { shell_jump_if(m, true); }
void shell_jump_nz(Machine& m) { shell_jump_if(m, false); }

constexpr uint8_t kCarryFlag = 0x01;

bool flag(Machine& m, uint8_t which) { return (m.reg(regAF) & which) != 0; }

// A jump or call taken only when the flag is as wanted; else on after the .dw.
void shell_jump_when(Machine& m, bool taken) {
  uint16_t operand = m.pop();
  m.jump(taken ? relocated_operand(m, operand) : static_cast<uint16_t>(operand + 2));
}
void shell_call_when(Machine& m, bool taken) {
  uint16_t operand = m.pop();
  if (taken) m.push(static_cast<uint16_t>(operand + 2));
  m.jump(taken ? relocated_operand(m, operand) : static_cast<uint16_t>(operand + 2));
}
void shell_jump_c(Machine& m) { shell_jump_when(m, flag(m, kCarryFlag)); }
void shell_jump_nc(Machine& m) { shell_jump_when(m, !flag(m, kCarryFlag)); }
void shell_call_z(Machine& m) { shell_call_when(m, flag(m, kZeroFlag)); }
void shell_call_nz(Machine& m) { shell_call_when(m, !flag(m, kZeroFlag)); }
void shell_call_c(Machine& m) { shell_call_when(m, flag(m, kCarryFlag)); }
void shell_call_nc(Machine& m) { shell_call_when(m, !flag(m, kCarryFlag)); }

// ZShell's ROM_CALL: the index byte follows the call.
void rom_call(Machine& m) {
  uint16_t at = m.pop();
  uint8_t index = m.read(at);
  m.push(static_cast<uint16_t>(at + 1));
  for (const EntryPoint& e : zshell_rom_calls())
    if (e.address == index) return find_stub(e.routine)(m);
  char buf[80];
  std::snprintf(buf, sizeof buf, "ROM_CALL of index $%02X, which has no emulated routine", index);
  m.fail(buf);
}

void nothing(Machine&) {}

// A pixel of the screen the calculator shows: screen memory where it has
// it, else its LCD. Row 0 is the top.
void set_screen_pixel(Machine& m, int x, int row, bool on) {
  if (x < 0 || x >= m.profile().screen_width || row < 0 || row >= Display::kPixelRows) return;
  if (uint16_t video = layout(m.profile_id()).video_memory) {
    const uint16_t at = static_cast<uint16_t>(video + row * 16 + x / 8);
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
    m.write(at, static_cast<uint8_t>(on ? m.read(at) | bit : m.read(at) & ~bit));
  } else {
    m.display().set_pixel(x, row, on ? 1 : 0);
  }
}

bool screen_pixel_now(Machine& m, int x, int row) {
  if (uint16_t video = layout(m.profile_id()).video_memory)
    return m.read(static_cast<uint16_t>(video + row * 16 + x / 8)) & (0x80 >> (x & 7));
  return m.display().pixel(x, row);
}

// The text screen moved up a line: its pixels with it.
void scroll_pixels(Machine& m) {
  const int width = m.profile().screen_width;
  for (int row = 0; row < Display::kPixelRows; ++row)
    for (int x = 0; x < width; ++x) {
      const int from = row + kLargeCellHeight;
      set_screen_pixel(m, x, row, from < Display::kPixelRows && screen_pixel_now(m, x, from));
    }
}

// The large font's character in its cell of the text grid.
void draw_text_cell(Machine& m, char c, int row, int col, bool inverse) {
  if (row < 0 || row >= kTextRows || col < 0 || col >= m.profile().text_columns) return;
  for (int y = 0; y < kLargeCellHeight; ++y)
    for (int x = 0; x < kLargeCellWidth; ++x)
      set_screen_pixel(m, col * kLargeCellWidth + x, row * kLargeCellHeight + y,
                       large_font_pixel(c, x, y) != inverse);
}

void text_char(Machine& m, uint8_t c, bool advance) {
  uint16_t at = m.text_cursor();
  int row = m.read(at), col = m.read(at + 1);
  const bool inverse = m.inverse_text();
  draw_text_cell(m, static_cast<char>(c), row, col, inverse);
  const bool scrolls = advance && row == kTextRows - 1 && col == m.profile().text_columns - 1;
  m.display().text(static_cast<char>(c), row, col, inverse, advance);
  if (scrolls) scroll_pixels(m);
  m.write(at, static_cast<uint8_t>(row));
  m.write(at + 1, static_cast<uint8_t>(col));
}

// The small font at the pen: its pixels from (x, y) down and right.
void menu_char(Machine& m, uint8_t c) {
  uint16_t at = m.menu_cursor();
  int x = m.read(at), y = m.read(at + 1);
  const bool inverse = m.inverse_text();
  for (int dy = 0; dy < kSmallCellHeight; ++dy)
    for (int dx = 0; dx < Display::kMenuCharWidth; ++dx)
      set_screen_pixel(m, x + dx, y + dy, small_font_pixel(static_cast<char>(c), dx, dy) != inverse);
  m.display().menu(static_cast<char>(c), x, y, inverse);
  m.write(at, static_cast<uint8_t>(x));
}

// The zero-ended string at HL, or a failure when it runs on and on.
bool string_at_hl(Machine& m, std::string& s) {
  uint16_t p = m.reg(regHL);
  for (size_t n = 0; n < kLongestString; ++n, ++p) {
    if (uint8_t c = m.read(p)) {
      s += static_cast<char>(c);
    } else {
      return true;
    }
  }
  char buf[80];
  std::snprintf(buf, sizeof buf, "the string at $%04X has no end within %zu bytes",
                m.reg(regHL), kLongestString);
  m.fail(buf);
  return false;
}

void put_char(Machine& m) { text_char(m, m.a(), true); }
void put_char_in_place(Machine& m) { text_char(m, m.a(), false); }
void put_menu_char(Machine& m) { menu_char(m, m.a()); }

void put_string(Machine& m) {
  std::string s;
  if (string_at_hl(m, s))
    for (char c : s) text_char(m, static_cast<uint8_t>(c), true);
}

void put_menu_string(Machine& m) {
  std::string s;
  if (string_at_hl(m, s))
    for (char c : s) menu_char(m, static_cast<uint8_t>(c));
}

// HL in decimal, right-aligned in five places, as the calculators show it.
void put_decimal(Machine& m) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%5u", static_cast<unsigned>(m.reg(regHL)));
  for (const char* c = buf; *c; ++c) text_char(m, static_cast<uint8_t>(*c), true);
}

void clear_lcd(Machine& m) {
  m.display().clear_all();
  if (uint16_t video = layout(m.profile_id()).video_memory)
    for (uint32_t a = video; a < 0x10000; ++a) m.write(static_cast<uint16_t>(a), 0);
}

void clear_text(Machine& m) { m.display().clear_text(); }

void clear_lcd_and_text(Machine& m) {
  clear_lcd(m);
  clear_text(m);
}

void cursor_home(Machine& m) {
  m.write(m.text_cursor(), 0);
  m.write(static_cast<uint16_t>(m.text_cursor() + 1), 0);
}

// A:HL in decimal (the TI-86's routine); with A = 0, HL as the others show it.
void put_decimal_ahl(Machine& m) {
  char buf[16];
  unsigned v = static_cast<unsigned>(m.a()) << 16 | m.reg(regHL);
  std::snprintf(buf, sizeof buf, "%5u", v);
  for (const char* c = buf; *c; ++c) text_char(m, static_cast<uint8_t>(*c), true);
}

// The graph buffer, 16 or 12 bytes a row, onto the screen.
void graph_buffer_copy(Machine& m) {
  const Layout& l = layout(m.profile_id());
  const int width = m.profile().screen_width, bytes = width / 8;
  for (int row = 0; row < Display::kPixelRows; ++row)
    for (int x = 0; x < width; ++x) {
      bool on = m.read(static_cast<uint16_t>(l.variable_area + row * bytes + x / 8)) & (0x80 >> (x & 7));
      if (l.video_memory) {
        uint16_t at = static_cast<uint16_t>(l.video_memory + row * 16 + x / 8);
        uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
        m.write(at, static_cast<uint8_t>(on ? m.read(at) | bit : m.read(at) & ~bit));
      } else {
        m.display().set_pixel(x, row, on ? 1 : 0);
      }
    }
}

// B = x, C = y with row 0 at the bottom: HL = offset into screen memory
// ((63 - y) * 16 + x / 8), A = the pixel's bit, leftmost pixel in bit 7.
void find_pixel(Machine& m) {
  uint16_t bc = m.reg(regBC);
  uint8_t x = bc >> 8, y = bc & 0xFF;
  uint8_t row = static_cast<uint8_t>(63 - y);
  m.set_reg(regHL, static_cast<uint16_t>(row * 16 + x / 8));
  m.set_a(static_cast<uint8_t>(0x80 >> (x & 7)));
}

// B = x, C = y (row 0 at the bottom), D = 0 clear, 1 set, 2 invert.
void point(Machine& m) {
  uint16_t bc = m.reg(regBC);
  int x = bc >> 8, y = bc & 0xFF, mode = m.reg(regDE) >> 8;
  if (x >= m.profile().screen_width || y > 63 || mode > 2) return;
  int row = 63 - y;
  const Layout& l = layout(m.profile_id());
  uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
  auto plot = [&](uint16_t at) {
    uint8_t v = m.read(at);
    m.write(at, static_cast<uint8_t>(mode == 2 ? v ^ bit : mode == 1 ? v | bit : v & ~bit));
  };
  // The TI-83's routine draws into its graph buffer as well as the LCD.
  if (l.graph_buffer)
    plot(static_cast<uint16_t>(l.graph_buffer + row * (m.profile().screen_width / 8) + x / 8));
  if (!l.video_memory) return m.display().set_pixel(x, row, mode);
  plot(static_cast<uint16_t>(l.video_memory + row * 16 + x / 8));
}

void get_key(Machine& m) { m.set_a(m.next_key()); }

// HL := the word at HL, low byte first; A keeps the low byte, as the ROM's does.
void word_at_hl(Machine& m) {
  uint16_t w = m.read_word(m.reg(regHL));
  m.set_reg(regHL, w);
  m.set_a(w & 0xFF);
}

}  // namespace

Stub find_stub(std::string_view name) {
  static const std::map<std::string, Stub, std::less<>> stubs = {
      {"ZS_CALL", shell_call},          {"ZS_JUMP", shell_jump},
      {"ZS_JUMP_Z", shell_jump_z},      {"ZS_JUMP_NZ", shell_jump_nz},
      {"apd_reset", nothing},           {"CLEARLCD", clear_lcd},
      {"sys_clrlcdfull", clear_lcd},    {"CLEARTEXT", clear_text},
      {"D_ZT_STR", put_string},         {"SYS_PUTS", put_string},
      {"D_ZM_STR", put_menu_string},    {"SYS_VPUTS", put_menu_string},
      {"D_HL_DECI", put_decimal},       {"SYS_DISPHL", put_decimal},
      {"TX_CHARPUT", put_char},         {"SYS_PUTC", put_char},
      {"sys_putc", put_char},           {"M_CHARPUT", put_menu_char},
      {"SYS_VPUTMAP", put_menu_char},   {"TR_CHARPUT", put_char_in_place},
      {"SYS_PUTMAP", put_char_in_place}, {"FIND_PIXEL", find_pixel},
      {"sys_Ipoint", point},            {"GET_KEY", get_key},
      {"SYS_GETK", get_key},            {"LD_HL_MHL", word_at_hl},
      {"SYS_LDHLIND", word_at_hl},
      {"ROM_CALL", rom_call},           {"ZS_CALL_Z", shell_call_z},
      {"ZS_CALL_NZ", shell_call_nz},    {"ZS_CALL_C", shell_call_c},
      {"ZS_CALL_NC", shell_call_nc},    {"ZS_JUMP_C", shell_jump_c},
      {"ZS_JUMP_NC", shell_jump_nc},    {"clear_lcd_and_text", clear_lcd_and_text},
      {"cursor_home", cursor_home},     {"decimal_ahl", put_decimal_ahl},
      {"graph_buffer_copy", graph_buffer_copy},
  };
  auto it = stubs.find(name);
  return it == stubs.end() ? nullptr : it->second;
}

}  // namespace kiv::emu
