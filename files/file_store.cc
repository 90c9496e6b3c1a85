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
#include <mutex>
#include <ostream>
#include <random>

#include "stop_cleanup.h"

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

// A name no one can guess: the scratch file sits in the destination's
// directory, which others may be able to write to.
std::string random_suffix() {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  static std::mutex lock;
  static std::mt19937_64 random{std::random_device{}()};
  std::lock_guard hold(lock);
  std::string suffix;
  for (int i = 0; i < 12; ++i) suffix += kDigits[random() % 36];
  return suffix;
}

// A new file beside `path` under a random name, created with the usual
// permissions (0666 less umask) and recorded for a clean stop. O_EXCL and
// O_NOFOLLOW make it fail rather than take over a file or follow a link
// someone planted there; another name is then tried.
int open_scratch(const std::string& path, std::string& scratch) {
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    scratch = create_tracked(Scratch::File, [&] {
      const std::string name = path + ".tmp-" + random_suffix();
      fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      return fd >= 0 ? name : std::string();
    });
    if (fd < 0 && errno != EEXIST) break;
  }
  return fd;
}

// An existing destination that is not a regular file (a device, a pipe) is
// written straight into: renaming over it would replace /dev/null by a file.
// Returns -2 when `path` is a regular file, does not exist, or is a
// directory (the rename then fails as it should).
int open_special(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))
    return -2;
  return ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

void remove_scratch(const std::string& scratch) {
  finish_tracked(scratch, [&] { ::unlink(scratch.c_str()); });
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
  return replace(path, bytes);  // every file is written the one safe way
}

bool DiskFiles::same_file(const std::string& output, const std::string& input) {
  return files::same_file(output, input);
}

int report_runtime_error(std::ostream& out, const IoStatus& status, std::string_view path) {
  const int code = status.error != 0 ? status.error : EIO;
  out << "Runtime error " << code << " on " << path << ": "
      << (status.why != nullptr ? status.why : std::strerror(code)) << '\n';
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
    bytes.reserve(static_cast<std::size_t>(info.st_size) + 1);
    std::uint8_t chunk[8192];
    while (bytes.size() <= limit) {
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
  if (const int special = open_special(path); special != -2) {
    if (special < 0) return {current_error(), true};
    IoStatus status;
    if (!write_all(special, bytes)) status.error = current_error();
    if (::close(special) != 0 && status.ok()) status.error = current_error();
    return status;
  }
  std::string scratch;
  const int fd = open_scratch(path, scratch);
  if (fd < 0) return {current_error(), true};
  IoStatus status;
  if (!write_all(fd, bytes) || ::fsync(fd) != 0) status.error = current_error();
  if (::close(fd) != 0 && status.ok()) status.error = current_error();
  if (status.ok())
    finish_tracked(scratch, [&] {
      if (std::rename(scratch.c_str(), path.c_str()) != 0) status.error = current_error();
    });
  if (!status.ok()) remove_scratch(scratch);
  return status;
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  const bool a_exists = ::stat(a.c_str(), &sa) == 0;
  const bool b_exists = ::stat(b.c_str(), &sb) == 0;
  if (a_exists && b_exists) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (a_exists || b_exists) return false;
  std::error_code ea, eb;
  const auto ra = std::filesystem::weakly_canonical(a, ea);
  const auto rb = std::filesystem::weakly_canonical(b, eb);
  return ea || eb ? a == b : ra == rb;
}

}  // namespace kiv::files

namespace kiv::files {

IoStatus DiskFiles::open_read(const std::string& path, std::unique_ptr<InputFile>& file) {
  errno = 0;
  // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {current_error(), true};
  struct stat info;
  IoStatus refused;
  if (::fstat(fd, &info) != 0)
    refused = {current_error(), true};
  else if (S_ISDIR(info.st_mode))
    refused = {EISDIR, true};
  else if (!S_ISREG(info.st_mode))
    refused = {EINVAL, true, "not a regular file (a device, a pipe or a socket)"};
  std::FILE* f = refused.ok() ? ::fdopen(fd, "rb") : nullptr;
  if (f == nullptr) {
    if (refused.ok()) refused = {current_error(), true};
    ::close(fd);
    return refused;
  }
  file = std::make_unique<DiskInput>(f);
  return {};
}

IoStatus DiskFiles::create_scratch(const std::string& target, std::string& path,
                                   std::unique_ptr<OutputFile>& file) {
  errno = 0;
  path.clear();
  if (const int special = open_special(target); special != -2) {
    if (special < 0) return {current_error(), true};
    file = std::make_unique<DiskOutput>(special);
    return {};
  }
  const int fd = open_scratch(target, path);
  if (fd < 0) return {current_error(), true};
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status old = fs::symlink_status(target, ec);
  if (!ec && fs::is_regular_file(old)) fs::permissions(path, old.permissions(), ec);
  file = std::make_unique<DiskOutput>(fd);
  return {};
}

IoStatus DiskFiles::rename(const std::string& from, const std::string& to) {
  errno = 0;
  IoStatus status;
  finish_tracked(from, [&] {
    if (std::rename(from.c_str(), to.c_str()) != 0) status = {current_error(), false};
  });
  return status;
}

IoStatus DiskFiles::remove(const std::string& path) {
  errno = 0;
  IoStatus status;
  finish_tracked(path, [&] {
    if (std::remove(path.c_str()) != 0) status = {current_error(), false};
  });
  return status;
}

}  // namespace kiv::files
