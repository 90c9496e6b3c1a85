// What loading an operand does to registers a caller may be holding values in.
#pragma once

#include <string_view>

namespace kiv {

// True when the byte load of the operand changes HL: the stacked "byte" is
// popped into HL and a byte pointer is read through HL. Other forms leave HL
// alone (an element load saves and restores it). A caller that parks a value
// in H or L while loading such an operand parks it in D instead.
bool byte_load_changes_hl(std::string_view operand);

// True when loading the operand may change BC: matrix elements, also inside an
// index or as a pointer's address, are loaded through sys_mulemw. Every load
// keeps DE, so a caller holding a value in B or C parks it there instead.
bool load_may_change_bc(std::string_view operand);

}  // namespace kiv
