// Where each emulated calculator keeps what the runner and the routines
// use: the calculator's own addresses on the TI-85 (ZShell), TI-83 and
// TI-86; the emulator's own map (memory_map.h) on the TI-82 set-ups, whose
// programs are built with the stand-in include files.
#pragma once

#include <cstdint>

#include "profile.h"

namespace kiv::emu {

struct Layout {
  // The run address of the program's first byte; 0: its assembled origin.
  uint16_t load;
  // The emulator's stack (the calculators' own stacks are not needed): the
  // first push goes below `stack_top`; below `stack_limit` is an overflow.
  uint16_t stack_top, stack_limit;
  // The default variable area, filled with RunOptions::variable_area_fill.
  uint16_t variable_area, variable_area_size;
  // The text cursor (row, column) and the small-font pen (column, row).
  uint16_t text_cursor, pen;
  uint16_t program_addr;  // the word holding the program's run address; 0: none
  uint16_t video_memory;  // screen memory, 16 bytes a row; 0: a separate LCD
  // A buffer the point routine writes as well as the screen (TI-83); 0: none.
  uint16_t graph_buffer;
  // The program's code must end below this address.
  uint32_t code_end;
  // The entry points are the calculator's own (entry_points.h); otherwise
  // the stand-ins' trap area, found by the names of the assembled symbols.
  bool real_entry_points;
};

const Layout& layout(Profile p);

}  // namespace kiv::emu
