/*
 * Offers two routes to a replaced file. Content already in memory goes to DiskFiles, which handles
 * its own scratch file. replace_file instead serves writers that need a path: the callback fills
 * the scratch path, and the rename follows only if it reports success.
 */
#include "atomic_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "file_store.h"

namespace kiv::tool {

bool replace_file(const std::string& path, std::string& error,
                  const std::function<bool(const std::string& scratch, std::string& error)>& write) {
  // The process id keeps concurrent runs apart; staying in the target's directory keeps the rename
  // within one file system.
  const std::string scratch = path + ".kiv-tmp-" + std::to_string(getpid());
  if (!write(scratch, error)) {
    std::remove(scratch.c_str());
    return false;
  }
  if (std::rename(scratch.c_str(), path.c_str()) != 0) {
    // Built before the remove below, which may change errno.
    error = "cannot write " + path + ": " + std::strerror(errno);
    std::remove(scratch.c_str());
    return false;
  }
  return true;
}

bool write_bytes(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
  const files::IoStatus status = files::DiskFiles().replace(path, bytes);
  if (!status.ok()) error = "cannot write " + path + ": " + std::strerror(status.error);
  return status.ok();
}

bool write_text_file(const std::string& path, const std::string& text, std::string& error) {
  return write_bytes(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error);
}

}  // namespace kiv::tool
