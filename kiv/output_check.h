// No output of kiv ever names one of its inputs or another of its outputs:
// checked before anything is written, by device and inode where the file
// exists and by its resolved path where it does not yet.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kiv::tool {

struct NamedFile {
  std::string role;  // "the source", "-o", "--screen", ...
  std::string path;
};

// Reports the first clash on `err` and returns false; empty paths are skipped.
bool outputs_apart(const std::vector<NamedFile>& outputs, const std::vector<NamedFile>& inputs,
                   std::ostream& err);

}  // namespace kiv::tool
