/*
 * Turns an Intel hex object into a text file of hex digits framed by the lines of one calculator.
 * `run_gltext` settles the arguments and names, reads the whole object, has `first_bad_record`
 * check every line and only then lets `gltext_file` build the text in memory and replaces the
 * output with it. An error on the way therefore leaves the output file untouched. `record_data`
 * does no checking of its own and relies on that order. Both passes split the text with
 * `for_each_line`, so they see the same lines.
 */
#include "gltext.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "command_line.h"
#include "object_file.h"

namespace kiv::pack {
namespace {

// The targets below keep only spans of these arrays, so the arrays must live as long as the
// program does.
constexpr std::array<std::string_view, 0> kTi83AfterHeader{};
constexpr std::array<std::string_view, 3> kTi83Closing{"End", "0000", "End"};
constexpr std::array<std::string_view, 1> kTi86AfterHeader{"AsmPrgm"};
constexpr std::array<std::string_view, 0> kTi86Closing{};

// Characters before the data digits (colon, count, address, type) and after
// them (checksum).
constexpr std::size_t kRecordHead = 9;
constexpr std::size_t kRecordTail = 2;

// An Intel hex object is a few characters per program byte; a Z80's 64 KB
// address space needs under 1 MB even at one byte per record.
constexpr std::size_t kMaxObjectText = 4 << 20;

void put_line(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

// Calls `take` with each line of `text` (split at LF, without the CR of a CR
// LF end), stopping when it returns false.
template <class Take>
void for_each_line(std::string_view text, Take take) {
  // An LF ends a line and does not begin another: "a\n" gives one line, "a\n\n" gives "a" and an
  // empty one. A last line without an LF is still taken.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!take(line)) return;
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

// Takes both cases of letter; -1 marks any other character, which `record_fault` tests for.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string hex_byte(unsigned value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[(value >> 4) & 0xF], kDigits[value & 0xF]};
}

}  // namespace

#define GLTEXT_HELP(model)                                                              \
  "Usage: gltext" model " <name>\n"                                                   \
  "Turns <name>.obj, the Intel hex object of an assembled TI-" model " program, into\n" \
  "<name>.txt, a Graph Link text file carrying it as hex digits. The name is used\n"   \
  "as typed. A line that is not a well-formed record is reported with its number,\n"  \
  "and nothing is written.\n"

const GlTextTarget kGlTextTi83{"gltext83", GLTEXT_HELP("83"), "\\start83\\",
                               kTi83AfterHeader, kTi83Closing, "\\stop83\\"};
const GlTextTarget kGlTextTi86{"gltext86", GLTEXT_HELP("86"), "\\start86\\",
                               kTi86AfterHeader, kTi86Closing, "\\stop86\\"};
#undef GLTEXT_HELP

// Address records (types 02 to 05, which GNU objcopy writes for the start
// address) carry no program bytes: their digits would end up in the program.
bool is_address_record(std::string_view line) {
  // The length is tested first so that the indexing stays inside the line. The type is the digit
  // pair at 7 and 8: in ":04000003..." it is "03", an address record. The end record, type 01, is
  // not matched here; `record_data` drops it because it has no data.
  if (line.size() < kRecordHead || line[0] != ':' || line[7] != '0') return false;
  return line[8] >= '2' && line[8] <= '5';
}

// The order of the tests matters: `byte_at` may be used only once every character is known to be a
// hex digit, the digits pair up and at least five bytes are there. Take ":0100000041BE": 6 bytes
// less 5 of framing leave 1, as the length field says, and the others sum to 0x42, so the checksum
// must be 0x100 - 0x42 = 0xBE.
std::string record_fault(std::string_view line) {
  if (line.empty() || line[0] != ':') return "it does not begin with ':'";
  const std::string_view digits = line.substr(1);
  for (char c : digits)
    if (hex_value(c) < 0) return "it holds a character that is not a hex digit";
  if (digits.size() % 2 != 0) return "it holds an odd number of hex digits";
  // Byte count, two address bytes, type and checksum.
  constexpr std::size_t kFramingBytes = 5;
  const std::size_t bytes = digits.size() / 2;
  if (bytes < kFramingBytes) return "it is too short for a record";
  auto byte_at = [&](std::size_t i) {
    return static_cast<unsigned>(hex_value(digits[2 * i]) * 16 + hex_value(digits[2 * i + 1]));
  };
  const std::size_t count = byte_at(0);
  if (count != bytes - kFramingBytes)
    return "its length field says " + std::to_string(count) + " data bytes but it holds " +
           std::to_string(bytes - kFramingBytes);
  unsigned sum = 0;
  for (std::size_t i = 0; i + 1 < bytes; ++i) sum += byte_at(i);
  // The outer mask is for a sum whose low byte is 0: 0x100 must become 0x00.
  const unsigned expected = (0x100 - (sum & 0xFF)) & 0xFF;
  if (byte_at(bytes - 1) != expected)
    return "its checksum is " + hex_byte(byte_at(bytes - 1)) + " but its bytes need " +
           hex_byte(expected);
  return {};
}

std::optional<RecordError> first_bad_record(std::string_view object_text) {
  std::optional<RecordError> error;
  std::size_t number = 0;
  for_each_line(object_text, [&](std::string_view line) {
    // Empty lines are counted too, so the number is that of the line in the file.
    ++number;
    if (line.empty()) return true;
    std::string reason = record_fault(line);
    if (reason.empty()) return true;
    error = RecordError{number, std::move(reason)};
    return false;
  });
  return error;
}

std::string_view record_data(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // A record of 11 characters or fewer is all framing. ":0100000041BE" has 13, which leaves the 2
  // digits "41". The address is dropped, so the data keeps the order of the file.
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

  for_each_line(object_text, [&](std::string_view line) {
    const std::string_view data = record_data(line);
    if (!data.empty()) put_line(out, data);
    return true;
  });

  for (std::string_view line : target.closing) put_line(out, line);
  put_line(out, target.stop);
  return out;
}

int run_gltext(std::span<const std::string> args, const GlTextTarget& target,
               files::FileStore& files, std::ostream& out) {
  // Asked before `operands` drops a leading "--", so that "-- --help" still means a file named
  // --help.
  if (const std::optional<int> answered = answer_info_request(args, target.program, target.help, out))
    return *answered;
  args = operands(args);
  // Without an argument the name is empty and ".obj" is simply not found.
  const std::string name = args.empty() ? std::string() : args.front();
  const std::string object_path = name + ".obj";
  const std::string text_path = name + ".txt";
  if (!name.empty() && !base_names_a_file(name, out)) return kExitUsage;
  if (!output_apart(files, text_path, object_path, out)) return kExitNoObject;

  std::vector<std::uint8_t> object;
  const ObjectLimit limit{kMaxObjectText, "an Intel hex object"};
  // `read_object` has already reported the reason when the code is not 0.
  if (const int code =
          read_object(files, object_path, limit, MissingObject::RuntimeError, object, out))
    return code;
  // Only a view of the bytes in `object`, which must stay unchanged until the text is built.
  const std::string_view object_text(reinterpret_cast<const char*>(object.data()),
                                     object.size());
  // Random text must not become program bytes the calculator would run.
  if (const auto bad = first_bad_record(object_text)) {
    out << object_path << ':' << bad->line << ": not an Intel hex record: " << bad->reason
        << '\n';
    return kExitBadRecord;
  }

  const std::string text = gltext_file(object_text, name, target);
  const files::IoStatus written = files.replace(
      text_path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (!written.ok()) return files::report_runtime_error(out, written, text_path);
  return 0;
}

}  // namespace kiv::pack
