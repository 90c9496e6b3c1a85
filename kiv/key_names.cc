/*
 * Turns a comma-separated key list into byte codes, looking names up in a table read from the
 * equate lines of an include file. The table's values and the list's plain numbers pass through
 * the same number reader and the same limit of $FF.
 */
#include "key_names.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace kiv::tool {
namespace {

std::optional<unsigned long> number(std::string_view s) {
  std::string digits(s);
  int base = 10;
  if (!digits.empty() && digits[0] == '$') {
    digits.erase(0, 1);
    base = 16;
  }
  if (digits.empty()) return std::nullopt;
  char* end = nullptr;
  unsigned long v = std::strtoul(digits.c_str(), &end, base);
  // strtoul stops at the first character it cannot use, so "12x" leaves `end` at the x and is
  // refused.
  if (*end != '\0') return std::nullopt;
  return v;
}

}  // namespace

KeyTable read_key_table(const std::filesystem::path& keys_inc) {
  KeyTable table;
  std::ifstream in(keys_inc);
  for (std::string line; std::getline(in, line);) {
    const size_t eq = line.find(" = ");
    if (line.rfind("K_", 0) != 0 || eq == std::string::npos) continue;
    // The limit is checked before the cast, which would otherwise turn $100 into 0.
    if (auto v = number(line.substr(eq + 3)); v && *v <= 0xFF)
      table[line.substr(0, eq)] = static_cast<std::uint8_t>(*v);
  }
  return table;
}

std::optional<std::vector<std::uint8_t>> parse_keys(std::string_view list, const KeyTable& table,
                                                    std::string& error) {
  std::vector<std::uint8_t> keys;
  size_t start = 0;
  // The last name moves `start` to one past the size, which ends the loop.
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view name = list.substr(start, end - start);
    start = end + 1;
    if (name.empty()) continue;
    if (auto it = table.find(name); it != table.end()) {
      keys.push_back(it->second);
    } else if (auto v = number(name); v && *v <= 0xFF) {
      keys.push_back(static_cast<std::uint8_t>(*v));
    } else {
      error = "unknown key " + std::string(name) + " (keys are named as K_UP, K_ENTER, ... or given as numbers)";
      return std::nullopt;
    }
  }
  return keys;
}

}  // namespace kiv::tool
