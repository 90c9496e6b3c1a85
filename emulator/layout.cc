#include "layout.h"

#include "memory_map.h"

namespace kiv::emu {

// Calculator addresses from the calculators' facts (docs/include-files.md);
// stacks and the TI-82 maps are the emulator's own choice.
namespace {

// The TI-82 set-ups run on the emulator's own map.
constexpr Layout kStandIn = {map::kShellLoadAddress, map::kStackTop,    map::kStackLimit,
                             map::kVariableArea,     0x400,             0x8300,
                             0x8302,                 0x8100,            map::kVideoMemory,
                             0,                      map::kVideoMemory, false};
// ZShell runs the string where it lies in user memory (8BF7h-FA6Fh).
constexpr Layout kZShell = {0x9000, 0xFBFE, 0xFA70, 0x8641, 0x400,  0x800C,
                            0x8333, 0x8C3C, 0xFC00, 0,      0xFA70, true};
// Send(9prgm runs a copy of the code at 9327h; user memory ends at the VAT.
constexpr Layout kTi83 = {0,      0xFFFE, 0xFE70, 0x8E29, 768,    0x800C,
                          0x8252, 0,      0,      0x8E29, 0xFE6E, true};
// Asm( runs the code at D748h, below the screen memory.
constexpr Layout kTi86 = {0,      0xD746, 0xD400, 0xC9FA, 1024,   0xC00F,
                          0xC37C, 0,      0xFC00, 0,      0xFC00, true};

}  // namespace

const Layout& layout(Profile p) {
  switch (p) {
    case Profile::TI85: return kZShell;
    case Profile::TI82_OSHELL:
    case Profile::TI82_ASH: return kStandIn;
    case Profile::TI83: return kTi83;
    case Profile::TI86: return kTi86;
  }
  return kStandIn;
}

}  // namespace kiv::emu
