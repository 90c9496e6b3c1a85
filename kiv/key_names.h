// Key names for --keys: the K_ names of the calculator's key codes
// (include/keys-83.inc for the TI-82 and TI-83, keys-85.inc for the TI-85
// and TI-86), in any letter case, or numbers ($2A, 42).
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

// "K_UP, k_enter,$09" into codes; nothing, with `error` naming the bad key
// and the valid names, when one is unknown or an entry is empty. "" is no
// keys.
std::optional<std::vector<std::uint8_t>> parse_keys(std::string_view list, const KeyTable& table,
                                                    std::string& error);

// The names of both key files side by side by code, as docs/keys.md shows
// them (the part between its markers).
std::string key_names_markdown(const KeyTable& ti83_keys, const KeyTable& ti85_keys);

// A key script: one name or number a line, blank lines and what follows a #
// ignored. Nothing, with `error` naming the line, when a line is bad.
std::optional<std::vector<std::uint8_t>> parse_key_script(std::string_view text,
                                                          const KeyTable& table,
                                                          std::string& error);

}  // namespace kiv::tool
