#include "replacement.h"

#include <algorithm>

namespace kiv::files {

Replacement::~Replacement() {
  if (scratch_.empty() || committed_) return;
  if (file_) file_->close();
  store_.remove(scratch_);  // nothing more to be done if even this fails
}

IoStatus Replacement::open() {
  const IoStatus s = store_.create_scratch(target_, scratch_, file_);
  if (!s.ok()) {
    scratch_.clear();
    fail(s, target_);
  }
  return status_;
}

void Replacement::fail(const IoStatus& s, const std::string& path) {
  if (!status_.ok()) return;
  status_ = s;
  failed_path_ = path;
}

void Replacement::flush() {
  if (status_.ok() && file_) {
    const IoStatus s = file_->write(std::string_view(buffer_.data(), used_));
    if (!s.ok()) fail(s, scratch_);
  }
  used_ = 0;
}

void Replacement::put_long(std::string_view bytes, bool lf) {
  // Large text goes to the file as it is, behind what was buffered: a copy
  // would cost as much as the write.
  flush();
  if (status_.ok() && file_) {
    const IoStatus s = file_->write(bytes);
    if (!s.ok()) fail(s, scratch_);
  }
  if (lf) buffer_[used_++] = '\n';
}

IoStatus Replacement::commit() {
  flush();
  if (!status_.ok() || !file_) return status_;
  const IoStatus closed = file_->close();
  file_.reset();
  if (!closed.ok()) {
    fail(closed, scratch_);
    return status_;
  }
  // Empty when the target is a device or a pipe, written straight into.
  if (scratch_.empty()) {
    committed_ = true;
    return status_;
  }
  const IoStatus renamed = store_.rename(scratch_, target_);
  if (!renamed.ok()) {
    fail(renamed, target_);
    return status_;
  }
  committed_ = true;
  return status_;
}

}  // namespace kiv::files
