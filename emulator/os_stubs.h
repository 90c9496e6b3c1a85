// The emulated operating-system and shell routines, found by the names the
// stand-in include files give their trap addresses.
#pragma once

#include <string_view>

namespace kiv::emu {

class Machine;
using Stub = void (*)(Machine&);

// nullptr for a name that has no emulation.
Stub find_stub(std::string_view name);

}  // namespace kiv::emu
