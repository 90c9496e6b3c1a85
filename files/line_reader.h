// Reads a file's lines in large pieces, giving each line as a view into a
// reused buffer: no copy and no allocation per line.
#pragma once

#include <string>
#include <string_view>

#include "file_store.h"

namespace kiv::files {

class LineReader {
 public:
  explicit LineReader(InputFile& file) : file_(file) {}
  // The next line without its LF; false at the end of the file or on a read
  // failure (see status()). A last line without LF counts; an LF at the end
  // of the file opens no empty last line. The view lives until the next call.
  bool next(std::string_view& line);
  const IoStatus& status() const { return status_; }

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  bool fill();

  InputFile& file_;
  std::string buffer_;
  std::size_t start_ = 0;  // first byte of the next line in buffer_
  bool at_end_ = false;
  IoStatus status_;
};

}  // namespace kiv::files
