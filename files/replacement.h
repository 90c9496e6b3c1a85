// A file replaced as a whole: the new text goes to a scratch file beside the
// target and takes the target's place only when it is complete, so that a
// failed or interrupted run leaves the old file as it was, and concurrent
// runs each leave a complete file, never a mix.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "file_store.h"

namespace kiv::files {

class Replacement {
 public:
  Replacement(FileStore& store, std::string target)
      : store_(store), target_(std::move(target)), buffer_(2 * kBufferSize, '\0') {}
  // Removes the scratch file unless commit() succeeded.
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Creates the scratch file. Returns the failure, if any.
  IoStatus open();
  // Buffers the bytes; after the first failure further writes are dropped.
  void write(std::string_view bytes) { put(bytes, false); }
  // The bytes and an LF.
  void write_line(std::string_view bytes) { put(bytes, true); }
  // Writes what is buffered, closes the scratch file and renames it over the
  // target. On failure the target is untouched and the scratch file removed.
  IoStatus commit();

  bool ok() const { return status_.ok(); }
  const IoStatus& status() const { return status_; }
  // The file the failure concerns: the scratch file or the target.
  const std::string& failed_path() const { return failed_path_; }

 private:
  static constexpr std::size_t kBufferSize = 1 << 16;
  void flush();
  // Copies into the buffer, which is kept at twice kBufferSize and flushed
  // once it holds kBufferSize: a line shorter than that fits without a
  // check on the string's size. Longer text grows it.
  void put(std::string_view bytes, bool lf) {
    if (bytes.size() >= kBufferSize) return put_long(bytes, lf);
    char* at = buffer_.data() + used_;
    std::memcpy(at, bytes.data(), bytes.size());
    used_ += bytes.size();
    if (lf) buffer_[used_++] = '\n';
    if (used_ >= kBufferSize) flush();
  }
  void put_long(std::string_view bytes, bool lf);
  void fail(const IoStatus& s, const std::string& path);

  FileStore& store_;
  std::string target_;
  std::string scratch_;
  std::unique_ptr<OutputFile> file_;
  std::string buffer_;
  std::size_t used_ = 0;  // bytes of buffer_ in use
  IoStatus status_;
  std::string failed_path_;
  bool committed_ = false;
};

}  // namespace kiv::files
