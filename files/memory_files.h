// Files held in memory for tests, with failures on demand.
#pragma once

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "file_store.h"

namespace kiv::files {

// Tests set contents and failures through the public maps. An injected IoStatus is returned
// exactly as registered, so the test also chooses at_open. Paths are plain map keys with no
// normalising: "a" and "./a" are two files.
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
    // Creates a missing entry and drops all old content. space_left is not consulted here, only by
    // writes through an Output.
    files[path].assign(bytes.begin(), bytes.end());
    return {};
  }

  IoStatus open_read(const std::string& path, std::unique_ptr<InputFile>& file) override {
    if (auto fail = read_errors.find(path); fail != read_errors.end()) return fail->second;
    // Only a directory is refused; a path marked Special goes on to the lookup in files.
    if (auto kind = kinds.find(path); kind != kinds.end() && kind->second == FileKind::Directory)
      return {EISDIR, true};
    auto found = files.find(path);
    if (found == files.end()) return {ENOENT, true};
    file = std::make_unique<Input>(found->second);
    return {};
  }
  // Scratch files are named <target>.scratch<n>; a write error registered
  // for the target fails their creation.
  IoStatus create_scratch(const std::string& target, std::string& path,
                          std::unique_ptr<OutputFile>& file) override {
    if (auto fail = write_errors.find(target); fail != write_errors.end()) return fail->second;
    // The counter belongs to the store, not to the target, and only rises: scratch files for "a"
    // and then "b" are "a.scratch0" and "b.scratch1".
    path = target + ".scratch" + std::to_string(scratch_count++);
    // The file exists from here on, even if nothing is ever written, so renaming an empty scratch
    // file does not end in ENOENT.
    files[path].clear();
    file = std::make_unique<Output>(*this, path);
    return {};
  }
  // A rename error is registered under the rename's destination.
  IoStatus rename(const std::string& from, const std::string& to) override {
    // Returns before `from` is touched, so the scratch file is still there for the caller to
    // remove.
    if (auto fail = rename_errors.find(to); fail != rename_errors.end()) return fail->second;
    auto found = files.find(from);
    if (found == files.end()) return {ENOENT, false};
    // The bytes are taken out and the old entry erased before `to` is filled. Erasing last would
    // lose the file when both names are the same.
    auto bytes = std::move(found->second);
    files.erase(found);
    files[to] = std::move(bytes);
    return {};
  }
  IoStatus remove(const std::string& path) override {
    return files.erase(path) == 1 ? IoStatus{} : IoStatus{ENOENT, false};
  }
  BoundedRead read_bounded(const std::string& path, std::size_t limit,
                           std::vector<std::uint8_t>& bytes) override {
    BoundedRead result;
    bytes.clear();
    if (auto kind = kinds.find(path); kind != kinds.end()) {
      // The kind alone makes ok() false; status stays without an error.
      result.kind = kind->second;
      return result;
    }
    result.status = read(path, bytes);
    result.size = bytes.size();
    // A file of exactly `limit` bytes passes. With limit 4 and 10 bytes held, size is 10,
    // too_large is set and the bytes are then cleared.
    result.too_large = result.status.ok() && bytes.size() > limit;
    if (!result.ok()) bytes.clear();
    return result;
  }
  // A write error injected for `path` leaves its old content, as on disk.
  IoStatus replace(const std::string& path, std::span<const std::uint8_t> bytes) override {
    return write(path, bytes);
  }

  // Goes round write(), so a registered write error does not stop the setup.
  void put(const std::string& path, std::string_view text) {
    files[path].assign(text.begin(), text.end());
  }
  std::string text(const std::string& path) const {
    // at() throws for a path that does not exist, so a missing file is not taken for an empty one.
    const auto& bytes = files.at(path);
    return std::string(bytes.begin(), bytes.end());
  }

  std::map<std::string, std::vector<std::uint8_t>> files;
  std::map<std::string, IoStatus> read_errors;
  std::map<std::string, IoStatus> write_errors;
  std::map<std::string, IoStatus> rename_errors;
  // Bytes that scratch files may still take before writes fail with ENOSPC.
  std::size_t space_left = static_cast<std::size_t>(-1);
  std::map<std::string, FileKind> kinds;  // directories, devices: nothing to read

 private:
  class Input : public InputFile {
   public:
    explicit Input(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    // Small pieces, so that tests cross the reader's piece borders.
    IoStatus read_some(std::span<char> buffer, std::size_t& got) override {
      // A 10-byte file comes as 7, 3 and then 0 bytes, the 0 marking its end. at_ never passes the
      // size, so the subtraction cannot wrap.
      got = std::min({buffer.size(), bytes_.size() - at_, std::size_t{7}});
      std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), got, buffer.begin());
      at_ += got;
      return {};
    }

   private:
    // A copy: a reader already open keeps its content when the file is overwritten or removed.
    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
  };

  class Output : public OutputFile {
   public:
    Output(MemoryFiles& store, std::string path) : store_(store), path_(std::move(path)) {}
    IoStatus write(std::string_view bytes) override {
      // All or nothing: with 10 bytes left, a write of 12 stores nothing and leaves the 10
      // available. The space is shared by all outputs of the store, and removing a file does not
      // give it back.
      if (bytes.size() > store_.space_left) return {ENOSPC, false};
      store_.space_left -= bytes.size();
      store_.files[path_].insert(store_.files[path_].end(), bytes.begin(), bytes.end());
      return {};
    }
    IoStatus close() override { return {}; }

   private:
    MemoryFiles& store_;
    std::string path_;
  };

  int scratch_count = 0;
};

}  // namespace kiv::files
