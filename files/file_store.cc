#include "file_store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <random>

namespace kiv::files {
namespace {

// Some stdio failures leave errno unset; they still must not look like success.
int current_error() { return errno != 0 ? errno : EIO; }

class DiskInput : public InputFile {
 public:
  explicit DiskInput(std::FILE* f) : f_(f) {}
  ~DiskInput() override { std::fclose(f_); }
  IoStatus read_some(std::span<char> buffer, std::size_t& got) override {
    errno = 0;
    got = std::fread(buffer.data(), 1, buffer.size(), f_);
    if (got == 0 && std::ferror(f_)) return {current_error(), false};
    return {};
  }

 private:
  std::FILE* f_;
};

class DiskOutput : public OutputFile {
 public:
  explicit DiskOutput(std::FILE* f) : f_(f) {}
  ~DiskOutput() override {
    if (f_ != nullptr) std::fclose(f_);
  }
  IoStatus write(std::string_view bytes) override {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) return {current_error(), false};
    return {};
  }
  IoStatus close() override {
    errno = 0;
    const int failed = std::fclose(f_);
    f_ = nullptr;
    if (failed != 0) return {current_error(), false};
    return {};
  }

 private:
  std::FILE* f_;
};

// Random letters make the scratch name unguessable for other runs; "x" mode
// makes its creation fail rather than take over a file that exists.
std::string scratch_candidate(const std::string& target) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = target + ".tmp";
  for (int i = 0; i < 8; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

}  // namespace

IoStatus DiskFiles::open_read(const std::string& path, std::unique_ptr<InputFile>& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return {EISDIR, true};
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return {current_error(), true};
  file = std::make_unique<DiskInput>(f);
  return {};
}

IoStatus DiskFiles::create_scratch(const std::string& target, std::string& path,
                                   std::unique_ptr<OutputFile>& file) {
  for (int attempt = 0;; ++attempt) {
    path = scratch_candidate(target);
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "wbx");
    if (f == nullptr) {
      if (errno == EEXIST && attempt < 100) continue;
      return {current_error(), true};
    }
    // The caller buffers; stdio's own buffer would only copy the bytes again.
    std::setvbuf(f, nullptr, _IONBF, 0);
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status old = fs::symlink_status(target, ec);
    if (!ec && fs::is_regular_file(old)) fs::permissions(path, old.permissions(), ec);
    file = std::make_unique<DiskOutput>(f);
    return {};
  }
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

IoStatus DiskFiles::read(const std::string& path, std::vector<std::uint8_t>& bytes) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {current_error(), true};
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
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return {current_error(), true};
  IoStatus status;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fflush(file) != 0)
    status.error = current_error();
  if (std::fclose(file) != 0 && status.ok()) status.error = current_error();
  return status;
}

int report_runtime_error(std::ostream& out, const IoStatus& status, std::string_view path) {
  const int code = status.error != 0 ? status.error : EIO;
  out << "Runtime error " << code << " on " << path << ": " << std::strerror(code) << '\n';
  return code;
}

}  // namespace kiv::files
