/*
 * Weighs a program's bytes against the memory the target calculator offers and words the verdict
 * for the build's report. judge_size takes either a lower bound counted from the assembly text or,
 * through judge_assembled, the finished code with its Intel hex. Both are held against the figures
 * in calculator_room. bytes_needed turns code into room taken, which on the TI-83 is about three
 * times the code.
 */
#include "calculator_size.h"

#include <cctype>
#include <cstdio>

#include "calc_file.h"

namespace kiv::tool {
namespace {

// The program variable's hex text: two characters a byte, a line end every
// 16 bytes (the Intel hex records' length), then End, 0000 and End.
constexpr std::size_t kHexBytesPerLine = 16;
constexpr std::size_t kHexTail = 1 + 1 + 4 + 1 + 1;
// Every calculator file holds 16-bit lengths.
constexpr std::size_t kFileLimit = 0xFFFF;

// Adding kHexBytesPerLine - 1 rounds the line count up, so a short last line still gets its line
// end: 33 bytes give 66 + 3 + 8 = 77 tokens.
std::size_t hex_tokens_for(std::size_t code_bytes) {
  return 2 * code_bytes + (code_bytes + kHexBytesPerLine - 1) / kHexBytesPerLine + kHexTail;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The code before a comment; a ';' inside quotes is text.
std::string_view code_of(std::string_view line) {
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"') {
      quote = c;
    } else if (c == ';') {
      return line.substr(0, i);
    }
  }
  return line;
}

// Adds one to the commas outside double quotes, so the caller must rule out an empty list. A
// quoted string is one item whatever its length: 1,2,"a;b,c",4 gives 4.
std::size_t items(std::string_view list) {
  std::size_t n = 1;
  char quote = 0;
  for (char c : list) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"') {
      quote = c;
    } else if (c == ',') {
      ++n;
    }
  }
  return n;
}

std::size_t bytes_of_statement(std::string_view s) {
  s = trim(s);
  if (s.empty() || s.front() == '#') return 0;
  // A mnemonic counts as one byte, the shortest a Z80 instruction can be, which keeps the sum a
  // lower bound.
  if (s.front() != '.') return 1;
  const std::size_t blank = s.find_first_of(" \t");
  const std::string_view directive = s.substr(0, blank);
  const std::string_view rest = blank == std::string_view::npos ? "" : trim(s.substr(blank));
  if (rest.empty()) return 0;
  if (directive == ".db" || directive == ".DB" || directive == ".byte") return items(rest);
  if (directive == ".dw" || directive == ".DW" || directive == ".word") return 2 * items(rest);
  // Other directives, .org among them, count nothing: a count too low is allowed here, one too
  // high is not.
  return 0;
}

std::size_t bytes_of_line(std::string_view line) {
  std::string_view code = code_of(line);
  if (code.empty() || code.front() == '#') return 0;
  // A word in the first column is a label, or the name of an equate.
  if (!std::isspace(static_cast<unsigned char>(code.front()))) {
    const std::size_t end = code.find_first_of(" \t");
    if (end == std::string_view::npos) return 0;
    code = trim(code.substr(end));
    if (code.empty() || code.front() == '=' || code.starts_with(".equ") || code.starts_with(".EQU"))
      return 0;
  }
  std::size_t n = 0;
  char quote = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= code.size(); ++i) {
    const char c = i < code.size() ? code[i] : '\\';
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || (c == '\'' && i + 2 < code.size() && code[i + 2] == '\'')) {
      // An apostrophe opens a quote if another stands two places on, as in ';'. The lone one in ex
      // af,af' must not hide the separators after it.
      quote = c;
    } else if (c == '\\') {
      n += bytes_of_statement(code.substr(start, i - start));
      start = i + 1;
    }
  }
  return n;
}

std::string percent(std::size_t part, std::size_t whole) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f %%", 100.0 * static_cast<double>(part) / static_cast<double>(whole));
  return buf;
}

}  // namespace

// Each figure is the end address less the start, for the TI-82 FE6Eh - 8D24h = 29002, so an
// address changed in the text needs a changed figure. The rooms are static because callers get
// references to them.
const CalculatorRoom& calculator_room(const TargetInfo& target) {
  static const CalculatorRoom kTi85 = {28280, true, "the TI-85's user memory (8BF7h-FA6Fh), where ZShell runs the string in place"};
  static const CalculatorRoom kTi82 = {29002, true, "the TI-82's user memory (8D24h-FE6Eh)"};
  static const CalculatorRoom kTi83 = {27463, true, "the TI-83's user memory (9327h up to the VAT at FE6Eh), for the hex text and the copy the system runs"};
  static const CalculatorRoom kTi86 = {9400, false, "the TI-86's room for code from D748h below the screen memory at FC00h"};
  switch (target.file) {
    case CalcFile::kS85String: return kTi85;
    case CalcFile::kP83HexText: return kTi83;
    case CalcFile::kP86Asm: return kTi86;
    case CalcFile::kP82Wrap82:
    case CalcFile::kP82Oshpak: break;
  }
  return kTi82;
}

std::size_t bytes_needed(const TargetInfo& target, std::size_t code_bytes,
                         std::optional<std::size_t> hex_tokens) {
  if (target.file != CalcFile::kP83HexText) return code_bytes;
  return hex_tokens.value_or(hex_tokens_for(code_bytes)) + code_bytes;
}

std::size_t code_bytes_of_line(std::string_view asm_line) { return bytes_of_line(asm_line); }

std::size_t largest_code_that_fits(const TargetInfo& target) {
  const CalculatorRoom& room = calculator_room(target);
  std::size_t lo = 0, hi = kFileLimit;  // lo fits; find the largest that does
  // Without an established figure only the 16-bit file length bounds the code, so the TI-86 gets
  // 65535. Past this line hi is known not to fit, which the search relies on.
  if (!room.established || bytes_needed(target, hi) <= room.available) return hi;
  // Halves the gap while lo fits and hi does not, which works because bytes_needed grows with the
  // code. The TI-83 ends at 8964 bytes, which need 27461 of 27463; 8965 would need 27464.
  while (lo + 1 < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    (bytes_needed(target, mid) <= room.available ? lo : hi) = mid;
  }
  return lo;
}

std::size_t code_bytes_at_least(std::string_view asm_text) {
  std::size_t n = 0, start = 0;
  while (start < asm_text.size()) {
    std::size_t end = asm_text.find('\n', start);
    if (end == std::string_view::npos) end = asm_text.size();
    n += bytes_of_line(asm_text.substr(start, end - start));
    start = end + 1;
  }
  return n;
}

SizeVerdict judge_assembled(const TargetInfo& target, std::size_t code_bytes,
                            std::string_view intel_hex) {
  std::optional<std::size_t> tokens;
  // The hex text's real token count replaces the estimate of hex_tokens_for; for other targets it
  // stays empty.
  if (target.file == CalcFile::kP83HexText) tokens = hex_program_tokens(intel_hex).size();
  return judge_size(target, code_bytes, bytes_needed(target, code_bytes, tokens));
}

SizeVerdict judge_size(const TargetInfo& target, std::size_t code_bytes, std::size_t needed,
                       bool at_least) {
  const CalculatorRoom& room = calculator_room(target);
  SizeVerdict v;
  const std::string unconfirmed = room.established ? "" : " (unconfirmed)";
  const std::string of = std::to_string(needed) + " of " + (room.established ? "" : "about ") +
                         std::to_string(room.available) + " bytes";
  v.line = "size: " + std::to_string(code_bytes) + " bytes of program take " + of + " (" +
           percent(needed, room.available) + ") of " + std::string(room.what) + unconfirmed;
  // The order decides which message wins: refusal first, then passing an unconfirmed figure, then
  // nearness. Code past 65535 bytes is refused even when the room is not established.
  if (code_bytes > kFileLimit || (room.established && needed > room.available)) {
    v.refused = true;
    const std::string least = at_least ? "at least " : "";
    v.error = "the program does not fit the calculator: " + least + std::to_string(code_bytes) +
              " bytes of program";
    if (code_bytes > kFileLimit)
      v.error += ", more than a calculator file holds (" + std::to_string(kFileLimit) + " bytes)";
    else
      v.error += " need " + least + std::to_string(needed) + " bytes, more than the " +
                 std::to_string(room.available) + " bytes of " + std::string(room.what);
  } else if (needed > room.available) {
    v.warning = "the program may not fit the calculator: " + std::to_string(needed) +
                " bytes, more than the about " + std::to_string(room.available) + " bytes of " +
                std::string(room.what) + unconfirmed;
  } else if (needed * 10 > room.available * 9) {
    // More than nine tenths, reckoned in whole numbers: the TI-83's 27463 bytes warn from 24717
    // needed, since 247170 exceeds 247167.
    v.warning = "the program takes " + percent(needed, room.available) + " of " +
                std::string(room.what) + ", leaving little for anything else" + unconfirmed;
  }
  return v;
}

}  // namespace kiv::tool
