/*
 * Wraps an assembled object as one calculator variable and writes it in the target's file form.
 * The .82p forms are laid out in memory and go straight to write_bytes; the others become a
 * CalcVariable that libtifiles writes to a scratch path, which replace_file then copies to the
 * target. The variable's name should come from calc_variable_name, since the later steps use it
 * without checking it again.
 */
#include "calc_file.h"

#include <cctype>
#include <filesystem>

#include "atomic_file.h"
#include "calc_format.h"
#include "gltext.h"
#include "oshpak.h"
#include "p82_file.h"
#include "var_names.h"
#include "wrap82.h"

namespace kiv::tool {
namespace {

constexpr std::size_t kMaxNameLength = 8;
constexpr std::uint8_t kTypeTi83Program = 0x05;
constexpr std::uint8_t kTypeTi86Program = 0x12;
constexpr std::uint8_t kTypeTi85String = 0x0C;

std::vector<std::uint8_t> with_length(std::vector<std::uint8_t> body) {
  const std::size_t n = body.size();
  // The low byte goes first and the word does not count itself: a body of 300 bytes (0x012C) is
  // stored as 2C 01 and then the body. Two bytes hold a length only up to 65535.
  body.insert(body.begin(), {static_cast<std::uint8_t>(n & 0xFF), static_cast<std::uint8_t>(n >> 8)});
  return body;
}

}  // namespace

// The packer's change of case comes first and the checks apply to its result. The TI-85 and TI-86
// forms keep the name as given, so there "Game1" passes, "2048" fails on its first character and
// "my_game" on the underscore.
std::string calc_variable_name(const TargetInfo& target, std::string_view name, std::string& error) {
  std::string out;
  switch (target.file) {
    case CalcFile::kP82Oshpak: out = pack::lower_file_part(name); break;
    case CalcFile::kP82Wrap82:
    case CalcFile::kP83HexText: out = pack::upper_file_part(name); break;
    case CalcFile::kP86Asm:
    case CalcFile::kS85String: out = std::string(name); break;
  }
  bool ok = !out.empty() && out.size() <= kMaxNameLength &&
            std::isalpha(static_cast<unsigned char>(out[0]));
  for (char c : out) ok = ok && std::isalnum(static_cast<unsigned char>(c));
  if (!ok) {
    error = "the name \"" + std::string(name) +
            "\" does not fit a calculator variable (1 to 8 letters and digits, a letter first); "
            "give one with --name";
    // The empty string is the failure signal that run_build tests for; a name that passes is never
    // empty.
    return "";
  }
  return out;
}

// A single record with the data digits C9 gives eleven tokens: C, 9, 3Fh, D4h, 3Fh, 0, 0, 0, 0,
// 3Fh, D4h.
std::vector<std::uint8_t> hex_program_tokens(std::string_view intel_hex) {
  std::vector<std::uint8_t> tokens;
  auto line = [&](std::string_view digits) {
    tokens.insert(tokens.end(), digits.begin(), digits.end());
    tokens.push_back(kTokenNewline);
  };
  size_t start = 0;
  while (start < intel_hex.size()) {
    size_t end = intel_hex.find('\n', start);
    // A last line without a line feed runs to the end of the text; start then lands past the end
    // and the loop stops.
    if (end == std::string_view::npos) end = intel_hex.size();
    std::string_view digits = pack::record_data(intel_hex.substr(start, end - start));
    // A line that yields no data digits adds nothing, not even an empty line.
    if (!digits.empty()) {
      std::string upper(digits);
      // Letters must be upper case: hex_digit, which reads this text back, takes A to F only.
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      line(upper);
    }
    start = end + 1;
  }
  tokens.push_back(kTokenEnd);
  tokens.push_back(kTokenNewline);
  line("0000");
  tokens.push_back(kTokenEnd);
  return tokens;
}

Model calc_model(const TargetInfo& target) {
  switch (target.file) {
    case CalcFile::kP82Wrap82:
    case CalcFile::kP82Oshpak: return Model::kTi82;
    case CalcFile::kP83HexText: return Model::kTi83;
    case CalcFile::kP86Asm: return Model::kTi86;
    case CalcFile::kS85String: return Model::kTi85;
  }
  return Model::kOther;
}

// Only the TI-83 form is made from `intel_hex`; the others use `object`, so the caller must pass
// both from the same assembly.
CalcVariable calc_variable(const TargetInfo& target, const std::string& var_name,
                           const std::vector<std::uint8_t>& object, std::string_view intel_hex) {
  switch (target.file) {
    case CalcFile::kP83HexText:
      return {var_name, kTypeTi83Program, with_length(hex_program_tokens(intel_hex))};
    case CalcFile::kP86Asm: {
      // The marker counts as part of the variable: with its two bytes, a 100-byte object gets the
      // length word 102 and takes 104 bytes in all.
      std::vector<std::uint8_t> body(std::begin(kTi86AsmMarker), std::end(kTi86AsmMarker));
      body.insert(body.end(), object.begin(), object.end());
      return {var_name, kTypeTi86Program, with_length(std::move(body))};
    }
    case CalcFile::kS85String: return {var_name, kTypeTi85String, with_length(object)};
    case CalcFile::kP82Wrap82:
    case CalcFile::kP82Oshpak: break;
  }
  // The .82p programs: the wrappers' prefix, then the object.
  const pack::P82Variable v = target.file == CalcFile::kP82Wrap82 ? pack::wrap82_variable(var_name)
                                                                  : pack::oshpak_variable(var_name);
  std::vector<std::uint8_t> body(v.prefix.begin(), v.prefix.end());
  body.insert(body.end(), object.begin(), object.end());
  return {var_name, v.type, with_length(std::move(body))};
}

bool write_calc_file(const TargetInfo& target, const std::string& path, const std::string& var_name,
                     const std::vector<std::uint8_t>& object, std::string_view intel_hex,
                     std::string& error) {
  // Every form keeps 16-bit lengths; the .82p limit is the tightest.
  if (!pack::p82_fits(object.size())) {
    // Refused before anything is written, so a file already at `path` stays as it was.
    error = "the program is too large for a calculator file (" + std::to_string(object.size()) + " bytes)";
    return false;
  }
  if (target.file == CalcFile::kP82Wrap82 || target.file == CalcFile::kP82Oshpak) {
    // The wrappers' own layout, byte for byte.
    const pack::P82Variable v = target.file == CalcFile::kP82Wrap82 ? pack::wrap82_variable(var_name)
                                                                    : pack::oshpak_variable(var_name);
    // The object goes in bare here, because `v` already carries the prefix.
    return write_bytes(path, pack::p82_image(v, object), error);
  }
  // libtifiles writes by path: it gets a scratch path of its own.
  return replace_file(path, error, [&](const std::string& scratch, std::string& why) {
    // `why` is the caller's `error`, handed through by replace_file. When this returns false, the
    // scratch directory is removed and `path` is not touched.
    return write_with_tifiles(scratch, calc_model(target),
                              calc_variable(target, var_name, object, intel_hex), why);
  });
}

}  // namespace kiv::tool
