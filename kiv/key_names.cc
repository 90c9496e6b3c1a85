#include "key_names.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "shown.h"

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
  if (*end != '\0') return std::nullopt;
  return v;
}

using files::shown;

}  // namespace

KeyTable read_key_table(const std::filesystem::path& keys_inc) {
  KeyTable table;
  std::ifstream in(keys_inc);
  for (std::string line; std::getline(in, line);) {
    const size_t eq = line.find(" = ");
    if (line.rfind("K_", 0) != 0 || eq == std::string::npos) continue;
    if (auto v = number(line.substr(eq + 3)); v && *v <= 0xFF)
      table[line.substr(0, eq)] = static_cast<std::uint8_t>(*v);
  }
  return table;
}

std::optional<std::vector<std::uint8_t>> parse_keys(std::string_view list, const KeyTable& table,
                                                    std::string& error) {
  std::vector<std::uint8_t> keys;
  size_t start = 0;
  while (!list.empty() && start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view name = list.substr(start, end - start);
    start = end + 1;
    if (name.empty()) {
      error = "an empty entry in --keys (two commas, or one at an end)";
      return std::nullopt;
    }
    if (auto it = table.find(name); it != table.end()) {
      keys.push_back(it->second);
    } else if (auto v = number(name); v && *v <= 0xFF) {
      keys.push_back(static_cast<std::uint8_t>(*v));
    } else {
      error = "unknown key " + shown(name) + " (keys are named as K_UP, K_ENTER, ... or given as numbers)";
      return std::nullopt;
    }
  }
  return keys;
}

std::optional<std::vector<std::uint8_t>> parse_key_script(std::string_view text,
                                                          const KeyTable& table,
                                                          std::string& error) {
  std::vector<std::uint8_t> keys;
  int number_of_line = 0;
  while (!text.empty()) {
    ++number_of_line;
    size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos)
      text = {};
    else
      text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    line = line.substr(0, line.find('#'));
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    line = line.substr(first, line.find_last_not_of(" \t") + 1 - first);
    std::string why;
    auto key = line.find_first_of(", \t") == std::string_view::npos
                   ? parse_keys(line, table, why)
                   : std::nullopt;
    if (!key) {
      error = "line " + std::to_string(number_of_line) + ": " +
              (why.empty() ? "one key a line, not " + shown(line) : why);
      return std::nullopt;
    }
    keys.push_back(key->front());
  }
  return keys;
}

}  // namespace kiv::tool
