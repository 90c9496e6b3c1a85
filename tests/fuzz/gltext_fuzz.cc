// Feeds arbitrary objects to gltext83 and gltext86, in memory. Input: one
// control byte (bit 0 picks the calculator), then the object's text. A run
// must not crash; when it succeeds, every data line it wrote holds an even
// number of hex digits, and when it fails it wrote nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "gltext.h"
#include "memory_files.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool hex_line(std::string_view line) {
  if (line.empty() || line.size() % 2 != 0) return false;
  for (char c : line)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const kiv::pack::GlTextTarget& target =
      (data[0] & 1) ? kiv::pack::kGlTextTi86 : kiv::pack::kGlTextTi83;
  kiv::files::MemoryFiles files;
  files.files["p.obj"].assign(data + 1, data + size);
  std::ostringstream out;
  const int code = kiv::pack::run_gltext(std::vector<std::string>{"p"}, target, files, out);
  const auto written = files.files.find("p.txt");
  if (code != 0) {
    check(written == files.files.end());
    return 0;
  }
  check(written != files.files.end() && out.str().empty());
  std::string_view text(reinterpret_cast<const char*>(written->second.data()),
                        written->second.size());
  // Header lines, then data lines, then the closing lines (all without hex
  // digits alone on a line but "0000", which is even anyway).
  std::size_t line_number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    check(end != std::string_view::npos);
    const std::string_view line = text.substr(0, end);
    if (++line_number > 4 && line != "AsmPrgm" && line != "End" && line.front() != '\\')
      check(hex_line(line));
    text.remove_prefix(end + 2);
  }
  return 0;
}
