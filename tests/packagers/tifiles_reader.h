// Reads a .82P with Debian's libtifiles, collecting the warnings it logs
// (a bad checksum is only a warning there, not a failed read).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TifilesVariable {
  std::string name;
  int type = -1;
  std::vector<std::uint8_t> data;  // program length word, prefix, object
};

struct TifilesRead {
  int status = -1;  // 0 when the library read the file
  std::vector<TifilesVariable> variables;
  unsigned computed_checksum = 0;
  unsigned stored_checksum = 0;
  std::vector<std::string> warnings;  // messages logged at warning level or worse
};

TifilesRead read_with_tifiles(const std::string& path);
