// The program inside a calculator file, as the calculator gets it, for
// kiv run: the TI-83's hex text turned back into the copy the system runs at
// 9327h, the TI-86's code after its marker (D748h), the ZShell string and
// the TI-82 shells' object (run where the emulator puts them).
#pragma once

#include <optional>
#include <string>

#include "assembler.h"
#include "targets.h"

namespace kiv::tool {

// Whether `path` names a calculator file by its extension (.83p, ...).
bool is_calc_file(const std::string& path);

// The object of the file's one program for `target`; nothing, with `why`,
// when the file is not one the target runs.
std::optional<as::Assembly> program_from_calc_file(const TargetInfo& target,
                                                   const std::string& path, std::string& why);

}  // namespace kiv::tool
