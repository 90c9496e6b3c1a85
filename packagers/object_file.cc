/*
 * Asks the file store for a size-limited read and turns its outcome into a message and an exit
 * code. The first matching case wins, and 0 is returned when none applies.
 */
#include "object_file.h"

#include <ostream>

namespace kiv::pack {

int read_object(files::FileStore& files, const std::string& path, const ObjectLimit& limit,
                MissingObject missing, std::vector<std::uint8_t>& bytes, std::ostream& out) {
  const files::BoundedRead read = files.read_bounded(path, limit.bytes, bytes);
  // With OwnLine, whatever error stops the open gets this line; a failure after the open falls
  // through to the runtime error.
  if (read.status.at_open && missing == MissingObject::OwnLine) {
    out << "ERROR: couldn't open " << path << '\n';
    return kExitNoObject;
  }
  // Kind and size are looked at only once the status is good.
  if (!read.status.ok()) return files::report_runtime_error(out, read.status, path);
  if (read.kind == files::FileKind::Directory) {
    out << "ERROR: " << path << " is a directory, not an object file\n";
    return kExitNoObject;
  }
  if (read.kind == files::FileKind::Special) {
    out << "ERROR: " << path << " is a device, pipe or socket, not an object file\n";
    return kExitNoObject;
  }
  if (read.too_large) {
    out << "ERROR: " << path << " is too large (" << read.size << " bytes; " << limit.holder
        << " holds at most " << limit.bytes << ")\n";
    return kExitTooLarge;
  }
  return 0;
}

}  // namespace kiv::pack
