#include "atomic_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace kiv::tool {

bool replace_file(const std::string& path, std::string& error,
                  const std::function<bool(const std::string& scratch, std::string& error)>& write) {
  const std::string scratch = path + ".kiv-tmp-" + std::to_string(getpid());
  if (!write(scratch, error)) {
    std::remove(scratch.c_str());
    return false;
  }
  if (std::rename(scratch.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    std::remove(scratch.c_str());
    return false;
  }
  return true;
}

bool write_bytes(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) error = "cannot write " + path + ": " + std::strerror(errno ? errno : EIO);
  return ok;
}

bool write_text_file(const std::string& path, const std::string& text, std::string& error) {
  return replace_file(path, error, [&](const std::string& scratch, std::string& why) {
    return write_bytes(scratch,
                       {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, why);
  });
}

}  // namespace kiv::tool
