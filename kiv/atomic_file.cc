#include "atomic_file.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "file_store.h"
#include "stop_cleanup.h"
#include "tool_run.h"

namespace kiv::tool {

bool replace_file(const std::string& path, std::string& error,
                  const std::function<bool(const std::string& scratch, std::string& error)>& write) {
  // A library that writes by name writes into a directory only we can
  // reach, under a name no one else chose; the bytes then go through the one
  // writer, like every other file.
  std::error_code failed;
  std::string dir = (std::filesystem::temp_directory_path(failed) / "kiv-out-XXXXXX").string();
  dir = files::create_tracked(files::Scratch::Directory,
                              [&] { return failed || !mkdtemp(dir.data()) ? std::string() : dir; });
  if (dir.empty()) {
    error = "cannot write " + path + ": no private scratch directory: " + std::strerror(errno);
    return false;
  }
  const std::string scratch = dir + "/" + std::filesystem::path(path).filename().string();
  bool ok = write(scratch, error);
  if (ok) {
    std::vector<std::uint8_t> bytes;
    const std::string text = as::read_whole(scratch);
    bytes.assign(text.begin(), text.end());
    ok = write_bytes(path, bytes, error);
  }
  files::finish_tracked(dir, [&] { std::filesystem::remove_all(dir, failed); });
  return ok;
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
