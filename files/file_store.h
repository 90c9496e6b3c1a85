// Whole-file reads and writes for every program. The programs go through this
// interface so tests can run them on files held in memory, faults injected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::files {

struct IoStatus {
  int error = 0;         // errno of the failed operation, 0 on success
  bool at_open = false;  // the file could not be opened at all
  const char* why = nullptr;  // said instead of the errno's text, when set
  bool ok() const { return error == 0; }
};

// A file open for reading piece by piece, so that a large input never has to
// be held in memory whole.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Fills up to buffer.size() bytes; got is 0 at the end of the file.
  virtual IoStatus read_some(std::span<char> buffer, std::size_t& got) = 0;
};

// A file open for writing. Nothing is known to be written until close()
// succeeds: a full disk may show only there.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual IoStatus write(std::string_view bytes) = 0;
  virtual IoStatus close() = 0;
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

  // Opens an existing regular file for reading. A directory is refused
  // (EISDIR), and so is a device, a pipe or a socket, which could be read
  // without end or wait for a writer.
  virtual IoStatus open_read(const std::string& path, std::unique_ptr<InputFile>& file) = 0;
  // Creates a new file in the directory of `target`, under a random name
  // that no other file has (`path` receives it), never through a symbolic
  // link, with the permissions of `target` when that is an existing regular
  // file. When `target` exists and is not a regular file (a device, a pipe),
  // it is opened to be written straight into and `path` is left empty:
  // there is nothing to rename, and the device stays a device.
  virtual IoStatus create_scratch(const std::string& target, std::string& path,
                                  std::unique_ptr<OutputFile>& file) = 0;
  // Replaces `to` by `from` in one step: `to` is either its old self or the
  // complete new file, never anything between. A symbolic link at `to` is
  // itself replaced; the file it pointed to is left alone.
  virtual IoStatus rename(const std::string& from, const std::string& to) = 0;
  virtual IoStatus remove(const std::string& path) = 0;

  // Reads a regular file of at most `limit` bytes. Its kind and size are
  // checked before reading, and reading stops after limit + 1 bytes, so a huge
  // file, /dev/zero or a pipe costs neither time nor memory.
  virtual BoundedRead read_bounded(const std::string& path, std::size_t limit,
                                   std::vector<std::uint8_t>& bytes) = 0;
  // Replaces the file whole: the bytes go to a scratch file beside it, renamed
  // over it once complete, so a failure leaves the old file as it was. A
  // symbolic link at `path` is replaced, not written through. A device or a
  // pipe at `path` is written straight into, as create_scratch does.
  virtual IoStatus replace(const std::string& path, std::span<const std::uint8_t> bytes) = 0;

  // Whether writing `output` would write over the file `input`: the same
  // file by another name, a hard or a symbolic link to it.
  virtual bool same_file(const std::string& output, const std::string& input) {
    return output == input;
  }
};

class DiskFiles : public FileStore {
 public:
  IoStatus read(const std::string& path, std::vector<std::uint8_t>& bytes) override;
  IoStatus write(const std::string& path, std::span<const std::uint8_t> bytes) override;
  IoStatus open_read(const std::string& path, std::unique_ptr<InputFile>& file) override;
  IoStatus create_scratch(const std::string& target, std::string& path,
                          std::unique_ptr<OutputFile>& file) override;
  IoStatus rename(const std::string& from, const std::string& to) override;
  IoStatus remove(const std::string& path) override;
  BoundedRead read_bounded(const std::string& path, std::size_t limit,
                           std::vector<std::uint8_t>& bytes) override;
  IoStatus replace(const std::string& path, std::span<const std::uint8_t> bytes) override;
  bool same_file(const std::string& output, const std::string& input) override;
};

// Whether two paths name the same file: the same device and inode when both
// exist, else the same path once resolved.
bool same_file(const std::string& a, const std::string& b);

// Prints "Runtime error <errno> ..." for a file error that has no message of
// its own and returns the exit code for it (the errno, never 0).
int report_runtime_error(std::ostream& out, const IoStatus& status, std::string_view path);

}  // namespace kiv::files
