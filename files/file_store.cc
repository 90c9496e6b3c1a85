#include "file_store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace kiv::files {
namespace {

// Some stdio failures leave errno unset; they still must not look like success.
int current_error() { return errno != 0 ? errno : EIO; }

}  // namespace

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
