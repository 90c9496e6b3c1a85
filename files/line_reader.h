// Reads a file's lines in large pieces, giving each line as a view into a
// reused buffer: no copy and no allocation per line.
#pragma once

#include <string>
#include <string_view>

#include "file_store.h"
#include "line_ends.h"

namespace kiv::files {

class LineReader {
 public:
  explicit LineReader(InputFile& file) : file_(file) {}
  // The next line without its line end (LF, CRLF or a lone CR); false at
  // the end of the file, on a read failure (see status()), or at a line
  // longer than kMaxLineBytes (too_long(); nothing more is read). A last
  // line without a line end counts; a line end at the end of the file opens
  // no empty last line. The view lives until the next call.
  bool next(std::string_view& line);
  const IoStatus& status() const { return status_; }
  bool too_long() const { return too_long_; }

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  bool fill();

  InputFile& file_;
  std::string buffer_;
  std::size_t start_ = 0;  // first byte of the next line in buffer_
  bool at_end_ = false;
  bool too_long_ = false;
  IoStatus status_;
};

}  // namespace kiv::files
