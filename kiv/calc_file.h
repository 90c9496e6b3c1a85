// The file link software sends to the calculator, made from the assembled
// object: one variable, in the form the target's shell or system runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "targets.h"
#include "tifiles_io.h"

namespace kiv::tool {

// The variable name the calculator will show, made from `name` as the
// target's packer makes it (upper case for the TI-82 Ash and TI-83, lower
// case for OShell-82). Empty with `error` set when the calculator would not
// take it.
std::string calc_variable_name(const TargetInfo& target, std::string_view name, std::string& error);

// The TI-83 program text holding the object: the data digits of each Intel
// hex record as a line, then End, 0000, End; as tokens (digits and A-F as
// themselves, 0x3F between lines, 0xD4 for End).
std::vector<std::uint8_t> hex_program_tokens(std::string_view intel_hex);

// The variable as its data is stored, its own length word first.
CalcVariable calc_variable(const TargetInfo& target, const std::string& var_name,
                           const std::vector<std::uint8_t>& object, std::string_view intel_hex);
Model calc_model(const TargetInfo& target);

// Writes the file, replacing `path` only once it is complete.
bool write_calc_file(const TargetInfo& target, const std::string& path, const std::string& var_name,
                     const std::vector<std::uint8_t>& object, std::string_view intel_hex,
                     std::string& error);

}  // namespace kiv::tool
