// Feeds arbitrary command lines and objects to WRAP82 and OSHPAK, with files
// held in memory and file faults injected. Input: one control byte, the
// arguments (separated by LF) up to the first NUL, then the object's bytes.
// Whatever the input, a run must not crash, and a file it writes must be a
// well-formed .82P holding the object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "memory_files.h"
#include "oshpak.h"
#include "p82_file.h"
#include "var_names.h"
#include "wrap82.h"

namespace {

using kiv::files::FileKind;
using kiv::files::MemoryFiles;

std::vector<std::string> split_args(std::string_view text) {
  std::vector<std::string> args;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    args.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return args;
}

void check(bool ok) {
  if (!ok) std::abort();
}

// The file's own length fields and checksum must describe the object.
void check_p82(const std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& object) {
  check(file.size() == object.size() + kiv::pack::kP82Overhead);
  auto word = [&](std::size_t at) { return file[at] | (file[at + 1] << 8); };
  check(word(53) == static_cast<int>(object.size() + 20));
  check(word(70) == static_cast<int>(object.size() + 3));
  check(std::equal(object.begin(), object.end(), file.begin() + 75));
  const auto data = std::span(file).subspan(kiv::pack::kP82DataStart, file.size() - 57);
  check(word(file.size() - 2) == kiv::pack::p82_checksum(data));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t control = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t nul = rest.find('\0');
  const std::vector<std::string> args = split_args(rest.substr(0, nul));
  std::vector<std::uint8_t> object;
  if (nul != std::string_view::npos) object.assign(rest.begin() + nul + 1, rest.end());
  // Reach the size limit without inputs that large.
  if (control & 0x40) object.resize(kiv::pack::kP82MaxObjectSize - 1 + control % 3, 0xA5);

  const bool oshpak = control & 1;
  std::string base;
  if (oshpak) {
    base = kiv::pack::oshpak_name(args);
  } else if (args.size() == 1) {
    base = kiv::pack::upper_file_part(args[0]);
  }
  const std::string object_path = base + ".OBJ";
  const std::string output_path = base + ".82P";

  MemoryFiles files;
  switch ((control >> 1) & 7) {
    case 1: files.kinds[object_path] = FileKind::Directory; break;
    case 2: files.kinds[object_path] = FileKind::Special; break;
    case 3: files.read_errors[object_path] = {5, false}; break;
    case 4: files.write_errors[output_path] = {28, false}; break;
    case 5: break;  // no object at all
    default: files.files[object_path] = object; break;
  }
  files.files[output_path + ".old"] = {1};  // an unrelated file stays as it is

  std::ostringstream out, err;
  const int code = oshpak ? kiv::pack::run_oshpak(args, files, out, err)
                          : kiv::pack::run_wrap82(args, files, out, err);
  const auto written = files.files.find(output_path);
  if (code == 0 && args.front() != "--help" && args.front() != "-h" &&
      args.front() != "--version") {
    check(written != files.files.end());
    check_p82(written->second, object);
  } else if (code != 0) {
    check(written == files.files.end());
  }
  check(files.files.at(output_path + ".old") == std::vector<std::uint8_t>{1});
  return 0;
}
