// Files held in memory for tests, with failures on demand.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "file_store.h"

namespace kiv::files {

class MemoryFiles : public FileStore {
 public:
  IoStatus read(const std::string& path, std::vector<std::uint8_t>& bytes) override {
    if (auto fail = read_errors.find(path); fail != read_errors.end()) return fail->second;
    auto found = files.find(path);
    if (found == files.end()) return {2, true};  // ENOENT
    bytes = found->second;
    return {};
  }
  IoStatus write(const std::string& path, std::span<const std::uint8_t> bytes) override {
    if (auto fail = write_errors.find(path); fail != write_errors.end()) return fail->second;
    files[path].assign(bytes.begin(), bytes.end());
    return {};
  }

  BoundedRead read_bounded(const std::string& path, std::size_t limit,
                           std::vector<std::uint8_t>& bytes) override {
    BoundedRead result;
    bytes.clear();
    if (auto kind = kinds.find(path); kind != kinds.end()) {
      result.kind = kind->second;
      return result;
    }
    result.status = read(path, bytes);
    result.size = bytes.size();
    result.too_large = result.status.ok() && bytes.size() > limit;
    if (!result.ok()) bytes.clear();
    return result;
  }
  // A write error injected for `path` leaves its old content, as on disk.
  IoStatus replace(const std::string& path, std::span<const std::uint8_t> bytes) override {
    return write(path, bytes);
  }

  void put(const std::string& path, std::string_view text) {
    files[path].assign(text.begin(), text.end());
  }
  std::string text(const std::string& path) const {
    const auto& bytes = files.at(path);
    return std::string(bytes.begin(), bytes.end());
  }

  std::map<std::string, std::vector<std::uint8_t>> files;
  std::map<std::string, IoStatus> read_errors;
  std::map<std::string, IoStatus> write_errors;
  std::map<std::string, FileKind> kinds;  // directories, devices: nothing to read
};

}  // namespace kiv::files
