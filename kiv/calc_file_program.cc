/*
 * Reads a calculator file back into an assembled program, taking off what calc_file.cc put round
 * the object. The checks go from the outside in: extension, a single variable, checksum, length
 * word, then the form's own marker, prefix or hex text. Each failure sets `why` and returns
 * nothing, so a returned Assembly has a non-empty image. Only the .82p forms also fill in symbols.
 */
#include "calc_file_program.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "calc_format.h"
#include "oshpak.h"
#include "stand_ins.h"
#include "tifiles_io.h"
#include "wrap82.h"

namespace kiv::tool {
namespace {

// Digits and capital letters stand for themselves as tokens; lower case gives -1 like any other
// token.
int hex_digit(std::uint8_t token) {
  if (token >= '0' && token <= '9') return token - '0';
  if (token >= 'A' && token <= 'F') return token - 'A' + 10;
  return -1;
}

// The hex text up to its first End, as the system reads it into the copy.
bool from_hex_text(const std::vector<std::uint8_t>& tokens, std::vector<std::uint8_t>& code,
                   std::string& why) {
  // Holds the first digit of a pair, or -1 between pairs. A newline leaves it alone, so a pair may
  // span two lines. C then 9 gives 0xC << 4 | 9 = 0xC9.
  int high = -1;
  for (std::uint8_t t : tokens) {
    // Reading stops here, so the 0000 and second End that follow are not looked at. A digit still
    // waiting for its partner makes this a failure: the comma expression sets `why` and yields
    // false.
    if (t == kTokenEnd) return high < 0 || (why = "the hex text has an odd number of digits", false);
    if (t == kTokenNewline) continue;
    const int d = hex_digit(t);
    if (d < 0) {
      why = "the program holds no hex text of an assembly program";
      return false;
    }
    if (high < 0) {
      high = d;
    } else {
      code.push_back(static_cast<std::uint8_t>(high << 4 | d));
      high = -1;
    }
  }
  why = "the hex text has no End";
  return false;
}

}  // namespace

// Goes by the name alone; the contents are checked in program_from_calc_file.
bool is_calc_file(const std::string& path) {
  const std::string ext = lowered_extension(path);
  return std::any_of(all_targets().begin(), all_targets().end(),
                     [&](const TargetInfo& t) { return t.extension == ext; });
}

std::optional<as::Assembly> program_from_calc_file(const TargetInfo& target,
                                                   const std::string& path, std::string& why) {
  const std::string ext = lowered_extension(path);
  if (ext != target.extension) {
    why = path + " is not a " + std::string(target.name) + " file (" +
          std::string(target.extension) + ")";
    return std::nullopt;
  }
  const CalcFileRead read = read_with_tifiles(path);
  if (read.status != 0 || read.variables.size() != 1) {
    why = "cannot read " + path + " as a calculator file holding one program";
    return std::nullopt;
  }
  if (!read.warnings.empty() || read.computed_checksum != read.stored_checksum) {
    why = path + ": the file's checksum does not match its data";
    return std::nullopt;
  }
  const std::vector<std::uint8_t>& stored = read.variables[0].data;
  // The size test comes first so that both length bytes exist. Stored bytes 2C 01 mean 300, so the
  // data must be 302 bytes long.
  if (stored.size() < 2 || (stored[0] | stored[1] << 8) != static_cast<int>(stored.size() - 2)) {
    why = path + ": the variable's length does not match its data";
    return std::nullopt;
  }
  const std::vector<std::uint8_t> body(stored.begin() + 2, stored.end());
  as::Assembly a;
  a.ok = true;
  switch (target.file) {
    case CalcFile::kP83HexText:
      a.origin = kTi83Origin;
      if (!from_hex_text(body, a.image, why)) return std::nullopt;
      break;
    case CalcFile::kP86Asm:
      // The size is tested first, or std::equal could read past the end of a short body.
      if (body.size() < 2 || !std::equal(std::begin(kTi86AsmMarker), std::end(kTi86AsmMarker), body.begin())) {
        why = path + ": the program does not begin with the assembly marker 8Eh 28h";
        return std::nullopt;
      }
      a.origin = kTi86Origin;
      a.image.assign(body.begin() + 2, body.end());
      break;
    case CalcFile::kS85String:
      // This form has no wrapper to take off, and the origin keeps its default.
      a.image = body;
      break;
    case CalcFile::kP82Wrap82:
    case CalcFile::kP82Oshpak: {
      // Only the prefix is used, so the name is arbitrary; this relies on the prefix being the
      // same for every name.
      const pack::P82Variable v = target.file == CalcFile::kP82Wrap82 ? pack::wrap82_variable("P")
                                                                      : pack::oshpak_variable("p");
      if (body.size() < v.prefix.size() || !std::equal(v.prefix.begin(), v.prefix.end(), body.begin())) {
        why = path + ": the program does not begin with the " + std::string(target.name) +
              " shell's header";
        return std::nullopt;
      }
      a.image.assign(body.begin() + static_cast<long>(v.prefix.size()), body.end());
      // The stand-ins' entry points are found by their names.
      const as::Assembly names = as::assemble(
          "#include " + std::string(profile_for(target.compiler).include_file) + "\n  .org 0\n  RET\n",
          {emu::include_path(target.emulator), nullptr});
      if (!names.ok) {
        why = "the emulator's stand-in include file does not assemble: " + names.messages;
        return std::nullopt;
      }
      // Only the symbols are taken from this small assembly; its RET is dropped and the image
      // stays the file's own.
      a.symbols = names.symbols;
      break;
    }
  }
  // Reached, for example, by a TI-86 file with nothing after the marker, or a hex text that opens
  // with End.
  if (a.image.empty()) {
    why = path + " holds no program";
    return std::nullopt;
  }
  return a;
}

}  // namespace kiv::tool
