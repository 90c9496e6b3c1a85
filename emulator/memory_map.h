// The emulator's memory map. The stand-in include files name the same
// addresses; the runner takes the named ones from the assembled symbols and
// keeps only these fixed ones here.
#pragma once

#include <cstdint>

namespace kiv::emu::map {

inline constexpr uint16_t kInterruptHandler = 0x0038;  // EI, RETI
inline constexpr uint16_t kApdReset = 0x0115;          // called by number under the shells
inline constexpr uint16_t kTrapStart = 0x4000;         // emulated entry points
inline constexpr uint16_t kTrapEnd = 0x4100;
inline constexpr uint16_t kReturnSentinel = 0x7FF0;    // the program's final RET lands here
inline constexpr uint32_t kRomEnd = 0x8000;            // below: read-only
inline constexpr uint16_t kFlagBase = 0x8200;          // IY
inline constexpr uint16_t kVariableArea = 0x8800;      // GRAPH_MEM, PLOTSSCREEN
inline constexpr uint16_t kVariableAreaEnd = 0x8C00;
inline constexpr uint16_t kStackLimit = 0x8C00;
inline constexpr uint16_t kStackTop = 0x8FFE;
inline constexpr uint16_t kShellLoadAddress = 0x9000;
inline constexpr uint16_t kVideoMemory = 0xFC00;       // 16 bytes a row, 64 rows

}  // namespace kiv::emu::map
