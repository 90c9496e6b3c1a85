/*
 * Reads, writes and replaces files on disk, and reports each failure as an errno value in an
 * IoStatus. Whole-file calls open, transfer and close in one go, while open_read() and
 * create_scratch() hand out stream objects that own their handle. Safe replacement rests on a
 * scratch file beside the target: it is filled and closed first, then renamed over the target,
 * either inside replace() or by the caller through rename(). errno is cleared before the system
 * calls so that an old value is not taken for a new error.
 */
#include "file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>

namespace kiv::files {
namespace {

// Some stdio failures leave errno unset; they still must not look like success.
int current_error() { return errno != 0 ? errno : EIO; }

// Writes all of `bytes` to `fd`, however the system splits the write.
bool write_all(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    // A short write is normal: if 300 of 1000 bytes went out, the next round sends the other 700.
    bytes = bytes.subspan(static_cast<std::size_t>(done));
  }
  return true;
}

// A new file beside `path`, named after it and this process, so concurrent
// runs (and threads) never share one; created with the usual permissions
// (0666 less umask). O_EXCL makes it fail rather than take over a file.
int open_scratch(const std::string& path, std::string& scratch) {
  static std::atomic<unsigned> counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    scratch = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name already taken is worth another try; any other error, such as a missing
    // directory, goes straight back to the caller.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

class DiskInput : public InputFile {
 public:
  explicit DiskInput(std::FILE* f) : f_(f) {}
  ~DiskInput() override { std::fclose(f_); }
  IoStatus read_some(std::span<char> buffer, std::size_t& got) override {
    errno = 0;
    got = std::fread(buffer.data(), 1, buffer.size(), f_);
    // Zero bytes without an error means the end of the file. Bytes that did arrive are handed over
    // without looking at the error flag.
    if (got == 0 && std::ferror(f_)) return {current_error(), false};
    return {};
  }

 private:
  std::FILE* f_;
};

class DiskOutput : public OutputFile {
 public:
  explicit DiskOutput(int fd) : fd_(fd) {}
  ~DiskOutput() override {
    if (fd_ >= 0) ::close(fd_);
  }
  IoStatus write(std::string_view bytes) override {
    errno = 0;
    if (!write_all(fd_, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())))
      return {current_error(), false};
    return {};
  }
  IoStatus close() override {
    errno = 0;
    const int failed = ::close(fd_);
    // Cleared even if close failed, so the destructor cannot close the number again after another
    // open has been given it.
    fd_ = -1;
    if (failed != 0) return {current_error(), false};
    return {};
  }

 private:
  int fd_;
};

}  // namespace

IoStatus DiskFiles::read(const std::string& path, std::vector<std::uint8_t>& bytes) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {current_error(), true};
  // Emptied only once the file is open, so a failed open leaves the caller's bytes alone. A later
  // read error leaves the part read so far.
  bytes.clear();
  std::uint8_t chunk[8192];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  IoStatus status;
  if (std::ferror(file)) status.error = current_error();
  std::fclose(file);
  return status;
}

IoStatus DiskFiles::write(const std::string& path, std::span<const std::uint8_t> bytes) {
  errno = 0;
  // This empties an existing file at once, so a failure further on loses the old contents;
  // replace() keeps them.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return {current_error(), true};
  IoStatus status;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fflush(file) != 0)
    status.error = current_error();
  // Closing can report a late write error. An earlier error is kept, as it is nearer the cause.
  if (std::fclose(file) != 0 && status.ok()) status.error = current_error();
  return status;
}

int report_runtime_error(std::ostream& out, const IoStatus& status, std::string_view path) {
  // The result can serve as an exit code: it is never 0, even for a status without an error.
  const int code = status.error != 0 ? status.error : EIO;
  out << "Runtime error " << code << " on " << path << ": " << std::strerror(code) << '\n';
  return code;
}

BoundedRead DiskFiles::read_bounded(const std::string& path, std::size_t limit,
                                    std::vector<std::uint8_t>& bytes) {
  BoundedRead result;
  bytes.clear();
  errno = 0;
  // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    result.status = {current_error(), true};
    return result;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    result.status.error = current_error();
  } else if (S_ISDIR(info.st_mode)) {
    result.kind = FileKind::Directory;
  } else if (!S_ISREG(info.st_mode)) {
    result.kind = FileKind::Special;
  } else if (static_cast<std::uint64_t>(info.st_size) > limit) {
    result.too_large = true;
    result.size = static_cast<std::uint64_t>(info.st_size);
  } else {
    // The size is only a hint (the file may grow, /proc files say 0): the
    // read itself stops one byte past the limit.
    std::uint8_t chunk[8192];
    while (bytes.size() <= limit) {
      // The one extra byte tells a full file from one that is too large. With a limit of 10000 the
      // reads ask for 8192 and then at most 1809 bytes, 10001 in all.
      const std::size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
      const ssize_t got = ::read(fd, chunk, want);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        result.status.error = current_error();
        break;
      }
      if (got == 0) break;
      bytes.insert(bytes.end(), chunk, chunk + got);
    }
    result.size = bytes.size();
    result.too_large = bytes.size() > limit;
  }
  ::close(fd);
  if (!result.ok()) bytes.clear();
  return result;
}

IoStatus DiskFiles::replace(const std::string& path, std::span<const std::uint8_t> bytes) {
  errno = 0;
  std::string scratch;
  const int fd = open_scratch(path, scratch);
  if (fd < 0) return {current_error(), true};
  IoStatus status;
  // The data is forced to disk before the rename, so the new name should not come to stand for
  // unwritten contents after a crash.
  if (!write_all(fd, bytes) || ::fsync(fd) != 0) status.error = current_error();
  if (::close(fd) != 0 && status.ok()) status.error = current_error();
  if (status.ok() && std::rename(scratch.c_str(), path.c_str()) != 0)
    status.error = current_error();
  // The target is still untouched on each path that fails, so only the scratch file has to go.
  if (!status.ok()) std::remove(scratch.c_str());
  return status;
}

}  // namespace kiv::files

namespace kiv::files {

IoStatus DiskFiles::open_read(const std::string& path, std::unique_ptr<InputFile>& file) {
  std::error_code ec;
  // On Linux, fopen() can open a directory for reading and only the first read fails, so it is
  // refused here.
  if (std::filesystem::is_directory(path, ec)) return {EISDIR, true};
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return {current_error(), true};
  file = std::make_unique<DiskInput>(f);
  return {};
}

IoStatus DiskFiles::create_scratch(const std::string& target, std::string& path,
                                   std::unique_ptr<OutputFile>& file) {
  errno = 0;
  const int fd = open_scratch(target, path);
  if (fd < 0) return {current_error(), true};
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status old = fs::symlink_status(target, ec);
  // The scratch file takes over the old file's permissions, because the rename would otherwise
  // change them. A new target or a symbolic link keeps the defaults, and failing to set them is
  // not an error.
  if (!ec && fs::is_regular_file(old)) fs::permissions(path, old.permissions(), ec);
  file = std::make_unique<DiskOutput>(fd);
  return {};
}

IoStatus DiskFiles::rename(const std::string& from, const std::string& to) {
  errno = 0;
  if (std::rename(from.c_str(), to.c_str()) != 0) return {current_error(), false};
  return {};
}

IoStatus DiskFiles::remove(const std::string& path) {
  errno = 0;
  if (std::remove(path.c_str()) != 0) return {current_error(), false};
  return {};
}

}  // namespace kiv::files
