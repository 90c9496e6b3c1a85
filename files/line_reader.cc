#include "line_reader.h"

#include <algorithm>
#include <cstring>

namespace kiv::files {

bool LineReader::fill() {
  if (at_end_) return false;
  // Keep the unfinished line, drop what has been handed out.
  buffer_.erase(0, start_);
  start_ = 0;
  const std::size_t old_size = buffer_.size();
  // Reading at least as much as is held keeps a very long line linear.
  const std::size_t want = std::max(kChunk, old_size);
  buffer_.resize(old_size + want);
  std::size_t got = 0;
  status_ = file_.read_some(std::span<char>(buffer_.data() + old_size, want), got);
  buffer_.resize(old_size + got);
  if (!status_.ok() || got == 0) at_end_ = true;
  return got != 0;
}

bool LineReader::next(std::string_view& line) {
  std::size_t searched = start_;
  for (;;) {
    const char* base = buffer_.data();
    const void* nl = std::memchr(base + searched, '\n', buffer_.size() - searched);
    if (nl != nullptr) {
      const std::size_t end = static_cast<const char*>(nl) - base;
      line = std::string_view(base + start_, end - start_);
      start_ = end + 1;
      return true;
    }
    searched = buffer_.size() - start_;  // relative: fill() moves the line to the front
    if (!fill()) break;
  }
  if (!status_.ok() || start_ == buffer_.size()) return false;
  line = std::string_view(buffer_.data() + start_, buffer_.size() - start_);
  start_ = buffer_.size();
  return true;
}

}  // namespace kiv::files
