// The tests name the emulator's and the assembler's types as e2e::..., as
// they did when both lived here.
#pragma once

#include "assembler.h"
#include "layout.h"
#include "machine.h"
#include "profile.h"

#include <ostream>

namespace kiv {
// Names a target in test output; GoogleTest finds it by the type's namespace.
inline void PrintTo(Target t, std::ostream* os) { *os << names_of(t).id; }
}  // namespace kiv

namespace e2e {
using namespace kiv::emu;
using namespace kiv::as;
}  // namespace e2e
