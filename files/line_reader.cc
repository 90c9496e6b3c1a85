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
  if (too_long_) return false;
  std::size_t searched = start_;
  for (;;) {
    const char* base = buffer_.data();
    const std::size_t size = buffer_.size();
    const void* lf = std::memchr(base + searched, '\n', size - searched);
    const std::size_t lf_at = lf != nullptr ? static_cast<const char*>(lf) - base : size;
    const void* cr = std::memchr(base + searched, '\r', lf_at - searched);
    const std::size_t end = cr != nullptr ? static_cast<const char*>(cr) - base : lf_at;
    if (end - start_ > kMaxLineBytes) {
      too_long_ = true;
      return false;
    }
    // A CR last in what is read may be the first half of a CRLF: read on.
    const bool cr_open = cr != nullptr && end + 1 == size && !at_end_;
    if (end < size && !cr_open) {
      line = std::string_view(base + start_, end - start_);
      start_ = end + 1;
      if (cr != nullptr && start_ < size && base[start_] == '\n') ++start_;
      return true;
    }
    const std::size_t relative = end - start_;  // fill() moves the line to the front
    const bool more = fill();
    searched = start_ + relative;
    if (!more && !cr_open) break;
  }
  if (!status_.ok() || start_ == buffer_.size()) return false;
  line = std::string_view(buffer_.data() + start_, buffer_.size() - start_);
  start_ = buffer_.size();
  return true;
}

}  // namespace kiv::files
