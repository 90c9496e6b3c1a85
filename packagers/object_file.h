// Reading the object a packager packs. The object must be a regular file no
// larger than the packager takes: its kind and size are checked before it is
// read, so a directory, a device, a pipe or a huge file is refused at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "file_store.h"

namespace kiv::pack {

inline constexpr int kExitUsage = 1;
inline constexpr int kExitNoObject = 2;   // missing, or not a regular file
inline constexpr int kExitTooLarge = 3;
inline constexpr int kExitBadRecord = 4;  // gltext: a line that is no Intel hex record

struct ObjectLimit {
  std::size_t bytes;
  std::string_view holder;  // names what holds at most `bytes`, for the message
};

// How a missing object is reported: the wrappers' own line, or the runtime
// error every other file error gets.
enum class MissingObject { OwnLine, RuntimeError };

// Reads `path` into `bytes` and returns 0, or reports on `out` why it cannot
// and returns the exit code.
int read_object(files::FileStore& files, const std::string& path, const ObjectLimit& limit,
                MissingObject missing, std::vector<std::uint8_t>& bytes, std::ostream& out);

}  // namespace kiv::pack
