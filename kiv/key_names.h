// Key names for --keys: the K_ names of the emulator's stand-in key codes
// (keys.inc), or numbers ($2A, 42).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::tool {

using KeyTable = std::map<std::string, std::uint8_t, std::less<>>;

// "NAME = $xx" lines of the file.
KeyTable read_key_table(const std::filesystem::path& keys_inc);

// "K_UP,K_ENTER,$09" into codes; nothing, with `error` naming the bad key,
// when one is unknown or an entry is empty. "" is no keys.
std::optional<std::vector<std::uint8_t>> parse_keys(std::string_view list, const KeyTable& table,
                                                    std::string& error);

// A key script: one name or number a line, blank lines and what follows a #
// ignored. Nothing, with `error` naming the line, when a line is bad.
std::optional<std::vector<std::uint8_t>> parse_key_script(std::string_view text,
                                                          const KeyTable& table,
                                                          std::string& error);

}  // namespace kiv::tool
