/*
 * Splits paths and changes case for the two wrappers. The case functions look only for the last
 * "/", while variable_name also cuts at "\". So WORK\GAME stays whole as a file name but gives the
 * variable GAME.
 */
#include "var_names.h"

#include "p82_file.h"

namespace kiv::pack {
namespace {

std::size_t file_part_start(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// These are ASCII ranges, so the locale has no effect and a byte such as 0xE4 matches none of
// them.
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string upper_file_part(std::string_view path) {
  std::string out(path);
  for (std::size_t i = file_part_start(path); i < out.size(); ++i)
    if (is_lower(out[i])) out[i] = static_cast<char>(out[i] - 'a' + 'A');
  return out;
}

std::string lower_file_part(std::string_view path) {
  std::string out(path);
  for (std::size_t i = file_part_start(path); i < out.size(); ++i)
    if (is_upper(out[i])) out[i] = static_cast<char>(out[i] - 'A' + 'a');
  return out;
}

// Returns a view into the caller's path, which must outlive it.
std::string_view variable_name(std::string_view path) {
  const std::size_t sep = path.find_last_of("/\\");
  return sep == std::string_view::npos ? path : path.substr(sep + 1);
}

std::string_view name_field(std::string_view name) {
  return name.substr(0, kP82NameSize);
}

bool menu_name_ok(std::string_view name) {
  // The empty test comes first because front() on an empty view is undefined.
  if (name.empty() || !is_upper(name.front())) return false;
  for (char c : name)
    if (!is_upper(c) && !is_digit(c)) return false;
  return true;
}

}  // namespace kiv::pack
