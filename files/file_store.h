// Whole-file reads and writes for every program. The programs go through this
// interface so tests can run them on files held in memory, faults injected.
#pragma once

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

class FileStore {
 public:
  virtual ~FileStore() = default;
  virtual IoStatus read(const std::string& path, std::vector<std::uint8_t>& bytes) = 0;
  // Creates or overwrites the file.
  virtual IoStatus write(const std::string& path, std::span<const std::uint8_t> bytes) = 0;

  // Opens an existing file for reading; a directory is refused (EISDIR).
  virtual IoStatus open_read(const std::string& path, std::unique_ptr<InputFile>& file) = 0;
  // Creates a new file in the directory of `target`, under a name that no
  // other file and no concurrent run has (`path` receives it), with the
  // permissions of `target` when that is an existing regular file.
  virtual IoStatus create_scratch(const std::string& target, std::string& path,
                                  std::unique_ptr<OutputFile>& file) = 0;
  // Replaces `to` by `from` in one step: `to` is either its old self or the
  // complete new file, never anything between. A symbolic link at `to` is
  // itself replaced; the file it pointed to is left alone.
  virtual IoStatus rename(const std::string& from, const std::string& to) = 0;
  virtual IoStatus remove(const std::string& path) = 0;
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
};

// Prints "Runtime error <errno> ..." for a file error that has no message of
// its own and returns the exit code for it (the errno, never 0).
int report_runtime_error(std::ostream& out, const IoStatus& status, std::string_view path);

}  // namespace kiv::files
