// File and variable names of the two .82P wrappers. A path may hold "/"
// directories (kept as typed, since they are case-sensitive) and DOS-style
// "\" ones (which only matter for the variable name).
#pragma once

#include <string>
#include <string_view>

namespace kiv::pack {

// The path with a-z turned into A-Z (or A-Z into a-z) after the last "/".
std::string upper_file_part(std::string_view path);
std::string lower_file_part(std::string_view path);

// What follows the last "/" or "\": the name the calculator shows.
std::string_view variable_name(std::string_view path);

// The first 8 characters: all the .82P name field holds.
std::string_view name_field(std::string_view name);

// True for names the calculator's menus take: a letter, then letters and digits.
bool menu_name_ok(std::string_view name);

}  // namespace kiv::pack
