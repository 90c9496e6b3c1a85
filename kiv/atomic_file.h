// Output files are replaced whole: written beside the target under a scratch
// name, then renamed over it, so a failed run never leaves half a file.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace kiv::tool {

// `write` fills the scratch path it is given; on success it replaces `path`.
bool replace_file(const std::string& path, std::string& error,
                  const std::function<bool(const std::string& scratch, std::string& error)>& write);

// Bytes already in memory go through the shared whole-file replacement.
bool write_bytes(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
bool write_text_file(const std::string& path, const std::string& text, std::string& error);

}  // namespace kiv::tool
