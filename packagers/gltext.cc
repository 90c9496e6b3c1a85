#include "gltext.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kiv::pack {
namespace {

constexpr std::array<std::string_view, 0> kTi83AfterHeader{};
constexpr std::array<std::string_view, 3> kTi83Closing{"End", "0000", "End"};
constexpr std::array<std::string_view, 1> kTi86AfterHeader{"AsmPrgm"};
constexpr std::array<std::string_view, 0> kTi86Closing{};

// Characters before the data digits (colon, count, address, type) and after
// them (checksum).
constexpr std::size_t kRecordHead = 9;
constexpr std::size_t kRecordTail = 2;

void put_line(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

}  // namespace

const GlTextTarget kGlTextTi83{"\\start83\\", kTi83AfterHeader, kTi83Closing, "\\stop83\\"};
const GlTextTarget kGlTextTi86{"\\start86\\", kTi86AfterHeader, kTi86Closing, "\\stop86\\"};

// Address records (types 02 to 05, which GNU objcopy writes for the start
// address) carry no program bytes: their digits would end up in the program.
bool is_address_record(std::string_view line) {
  if (line.size() < kRecordHead || line[0] != ':' || line[7] != '0') return false;
  return line[8] >= '2' && line[8] <= '5';
}

std::string_view record_data(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() <= kRecordHead + kRecordTail || is_address_record(line)) return {};
  return line.substr(kRecordHead, line.size() - kRecordHead - kRecordTail);
}

std::string gltext_file(std::string_view object_text, std::string_view name,
                        const GlTextTarget& target) {
  std::string out;
  put_line(out, target.start);
  put_line(out, "\\comment=Program written in KIV!");
  put_line(out, std::string("\\name=").append(name));
  put_line(out, std::string("\\file=").append(name).append(".txt"));
  for (std::string_view line : target.after_header) put_line(out, line);

  while (!object_text.empty()) {
    const std::size_t end = object_text.find('\n');
    const std::string_view data = record_data(object_text.substr(0, end));
    if (!data.empty()) put_line(out, data);
    object_text.remove_prefix(end == std::string_view::npos ? object_text.size() : end + 1);
  }

  for (std::string_view line : target.closing) put_line(out, line);
  put_line(out, target.stop);
  return out;
}

int run_gltext(std::span<const std::string> args, const GlTextTarget& target,
               files::FileStore& files, std::ostream& out) {
  // Without an argument the name is empty and ".obj" is simply not found.
  const std::string name = args.empty() ? std::string() : args.front();
  const std::string object_path = name + ".obj";
  const std::string text_path = name + ".txt";

  std::vector<std::uint8_t> object;
  const files::IoStatus read = files.read(object_path, object);
  if (!read.ok()) return files::report_runtime_error(out, read, object_path);

  const std::string text = gltext_file(
      std::string_view(reinterpret_cast<const char*>(object.data()), object.size()), name,
      target);
  const files::IoStatus written = files.write(
      text_path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (!written.ok()) return files::report_runtime_error(out, written, text_path);
  return 0;
}

}  // namespace kiv::pack
