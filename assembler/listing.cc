#include "listing.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace kiv::as {

// A row reads "  12 0010 3E 05       <TAB>source": the line number right-aligned
// in four places, then the address in four hex digits and the bytes. Rows
// without an address continue the bytes of the line above; rows of a line
// that made no bytes show no address.
std::vector<ListedLine> parse_listing(std::string_view listing) {
  std::vector<ListedLine> lines;
  size_t start = 0;
  while (start < listing.size()) {
    size_t end = listing.find('\n', start);
    if (end == std::string_view::npos) end = listing.size();
    std::string row(listing.substr(start, end - start));
    start = end + 1;
    char* after = nullptr;
    long number = std::strtol(row.c_str(), &after, 10);
    if (after == row.c_str() || number <= 0 || *after != ' ') continue;
    std::string_view rest(after + 1);
    if (rest.size() < 5 || rest[4] != ' ') continue;
    bool hex = true;
    for (int i = 0; i < 4; ++i) hex = hex && std::isxdigit(static_cast<unsigned char>(rest[i]));
    if (!hex) continue;
    if (!lines.empty() && lines.back().line == number) continue;
    lines.push_back({static_cast<int>(number),
                     static_cast<uint16_t>(std::strtoul(std::string(rest.substr(0, 4)).c_str(), nullptr, 16))});
  }
  return lines;
}

}  // namespace kiv::as
