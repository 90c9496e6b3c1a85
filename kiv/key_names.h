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
// when one is unknown.
std::optional<std::vector<std::uint8_t>> parse_keys(std::string_view list, const KeyTable& table,
                                                    std::string& error);

}  // namespace kiv::tool
