/*
 * Turns key names and numbers into one-byte key codes, and key tables back into text.
 * read_key_table builds the map from name to code; parse_keys reads a comma-separated list against
 * it, and parse_key_script cuts its text into lines and gives each to parse_keys, so both accept
 * the same spellings. Parsing stops at the first bad entry and returns no keys at all.
 * key_names_markdown merges two tables by code.
 */
#include "key_names.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "shown.h"

namespace kiv::tool {
namespace {

// Reads the whole string as decimal, or as hexadecimal after a $: "42" and "$2A" both give 42.
// Keeping the value to one byte is left to the callers.
std::optional<unsigned long> number(std::string_view s) {
  std::string digits(s);
  int base = 10;
  if (!digits.empty() && digits[0] == '$') {
    digits.erase(0, 1);
    base = 16;
  }
  // strtoul reads an empty string as 0 with nothing left over, so without this a lone $ would pass
  // as code 0.
  if (digits.empty()) return std::nullopt;
  char* end = nullptr;
  unsigned long v = std::strtoul(digits.c_str(), &end, base);
  if (*end != '\0') return std::nullopt;
  return v;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The names in code order, aliases together.
std::string valid_names(const KeyTable& table) {
  std::vector<std::pair<std::uint8_t, std::string>> byCode;
  for (const auto& [name, code] : table) byCode.emplace_back(code, name);
  std::sort(byCode.begin(), byCode.end());
  std::string out;
  for (const auto& [code, name] : byCode) out += (out.empty() ? "" : " ") + name;
  return out;
}

using files::shown;

}  // namespace

KeyTable read_key_table(const std::filesystem::path& keys_inc) {
  KeyTable table;
  std::ifstream in(keys_inc);
  for (std::string line; std::getline(in, line);) {
    // For "K_UP = $04" eq is 4 and the value starts at 7. It must be a number right up to the end
    // of the line, or the line is skipped.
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
  // The <= catches a comma at the end: after "K_UP," start is 5, the size, and one more pass finds
  // the empty entry. Without that comma start is the size + 1 and the loop ends.
  while (!list.empty() && start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view name = trimmed(list.substr(start, end - start));
    start = end + 1;
    if (name.empty()) {
      error = "an empty entry in --keys (two commas, or one at an end)";
      return std::nullopt;
    }
    // Only the given name is put in capitals, so the table's names must be in capitals already.
    if (auto it = table.find(upper(name)); it != table.end()) {
      keys.push_back(it->second);
    } else if (auto v = number(name); v && *v <= 0xFF) {
      keys.push_back(static_cast<std::uint8_t>(*v));
    } else {
      error = "unknown key " + shown(name) + " (valid names: " + valid_names(table) +
              "; or a number such as $2A or 42)";
      return std::nullopt;
    }
  }
  return keys;
}

std::string key_names_markdown(const KeyTable& ti83_keys, const KeyTable& ti85_keys) {
  // One row a code, in rising order; a code that only one table has leaves the other cell empty.
  std::map<std::uint8_t, std::pair<std::string, std::string>> rows;
  auto add = [](std::string& cell, const std::string& name) {
    cell += (cell.empty() ? "`" : ", `") + name + "`";
  };
  // Aliases in a fixed order: the key's own name first, K_EXIT after K_MODE.
  for (const auto& [name, code] : ti83_keys)
    if (name != "K_EXIT" || !ti83_keys.count("K_MODE")) add(rows[code].first, name);
  // In the map K_EXIT sorts before K_MODE, so the loop above held it back for here.
  if (auto it = ti83_keys.find("K_EXIT"); it != ti83_keys.end() && ti83_keys.count("K_MODE"))
    add(rows[it->second].first, "K_EXIT");
  for (const auto& [name, code] : ti85_keys) add(rows[code].second, name);
  std::string out = "| Code | TI-82, TI-83 | TI-85, TI-86 |\n|---|---|---|\n";
  for (const auto& [code, names] : rows) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "$%02X", code);
    out += std::string("| ") + hex + " | " + names.first + " | " + names.second + " |\n";
  }
  return out;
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
    // The pair \r\n is one line end: in "K_UP\r\n" end is 4 and 6 characters go. A lone \r or \n
    // counts as one too.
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
    // The line was not empty and had no comma, so a success of parse_keys holds exactly one key.
    keys.push_back(key->front());
  }
  return keys;
}

}  // namespace kiv::tool
