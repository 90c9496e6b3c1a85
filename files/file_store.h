// Whole-file reads and writes for every program. The programs go through this
// interface so tests can run them on files held in memory, faults injected.
#pragma once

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

class FileStore {
 public:
  virtual ~FileStore() = default;
  virtual IoStatus read(const std::string& path, std::vector<std::uint8_t>& bytes) = 0;
  // Creates or overwrites the file.
  virtual IoStatus write(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
};

class DiskFiles : public FileStore {
 public:
  IoStatus read(const std::string& path, std::vector<std::uint8_t>& bytes) override;
  IoStatus write(const std::string& path, std::span<const std::uint8_t> bytes) override;
};

// Prints "Runtime error <errno> ..." for a file error that has no message of
// its own and returns the exit code for it (the errno, never 0).
int report_runtime_error(std::ostream& out, const IoStatus& status, std::string_view path);

}  // namespace kiv::files
