// Whole-file reads and writes for every program. The programs go through this
// interface so tests can run them on files held in memory, faults injected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::files {

struct IoStatus {
  int error = 0;         // errno of the failed operation, 0 on success
  bool at_open = false;  // the file could not be opened at all
  bool ok() const { return error == 0; }
};

// What a bounded read found: nothing is read from a directory, a device, a
// pipe or a socket, nor kept from a file larger than the limit.
enum class FileKind { Regular, Directory, Special };

struct BoundedRead {
  IoStatus status;                    // an error opening or reading the file
  FileKind kind = FileKind::Regular;
  bool too_large = false;
  std::uint64_t size = 0;             // the file's size (when too large, at least limit + 1)
  bool ok() const { return status.ok() && kind == FileKind::Regular && !too_large; }
};

class FileStore {
 public:
  virtual ~FileStore() = default;
  virtual IoStatus read(const std::string& path, std::vector<std::uint8_t>& bytes) = 0;
  // Creates or overwrites the file.
  virtual IoStatus write(const std::string& path, std::span<const std::uint8_t> bytes) = 0;

  // Reads a regular file of at most `limit` bytes. Its kind and size are
  // checked before reading, and reading stops after limit + 1 bytes, so a huge
  // file, /dev/zero or a pipe costs neither time nor memory.
  virtual BoundedRead read_bounded(const std::string& path, std::size_t limit,
                                   std::vector<std::uint8_t>& bytes) = 0;
  // Replaces the file whole: the bytes go to a scratch file beside it, renamed
  // over it once complete, so a failure leaves the old file as it was. A
  // symbolic link at `path` is replaced, not written through.
  virtual IoStatus replace(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
};

class DiskFiles : public FileStore {
 public:
  IoStatus read(const std::string& path, std::vector<std::uint8_t>& bytes) override;
  IoStatus write(const std::string& path, std::span<const std::uint8_t> bytes) override;

  BoundedRead read_bounded(const std::string& path, std::size_t limit,
                           std::vector<std::uint8_t>& bytes) override;
  IoStatus replace(const std::string& path, std::span<const std::uint8_t> bytes) override;
};

// Prints "Runtime error <errno> ..." for a file error that has no message of
// its own and returns the exit code for it (the errno, never 0).
int report_runtime_error(std::ostream& out, const IoStatus& status, std::string_view path);

}  // namespace kiv::files
