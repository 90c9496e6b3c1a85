// Calculator files through libtifiles, the library TiLP uses: writing one
// variable, and reading a file back with the warnings the library logs (a
// bad checksum is only a warning there).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::tool {

enum class Model { kTi82, kTi83, kTi85, kTi86, kOther };

struct CalcVariable {
  std::string name;
  int type = -1;
  std::vector<std::uint8_t> data;  // the stored form: its own length word first
};

// Writes `path` holding the one variable; false with `error` set on failure.
bool write_with_tifiles(const std::string& path, Model model, const CalcVariable& var,
                        std::string& error);

struct CalcFileRead {
  int status = -1;  // 0 when the library read the file
  Model model = Model::kOther;
  std::vector<CalcVariable> variables;
  unsigned computed_checksum = 0, stored_checksum = 0;
  std::vector<std::string> warnings;
};

CalcFileRead read_with_tifiles(const std::string& path);

}  // namespace kiv::tool
