// Turns the TASM-style text the compilers write (and the stand-in include
// files) into text Debian's GNU assembler for Z80 takes in its -colonless
// mode. Instructions keep their meaning: only the notations GNU as reads
// differently are rewritten.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

struct BridgeResult {
  std::string text;                  // GNU as source
  long origin = 0;                   // value of the first .org, 0 without one
  std::vector<std::string> errors;   // empty when the text could be bridged
};

// `include_dir` is where "#include name" looks for the named file.
BridgeResult bridge(std::string_view tasm, const std::filesystem::path& include_dir);

// The steps, exposed for the unit tests.
struct Macro {
  std::vector<std::string> params;
  std::string body;
};
using MacroTable = std::map<std::string, Macro>;

// Splits a line at the first ';' that is not inside a character or string
// literal; returns the code before it.
std::string strip_comment(std::string_view line);
// Expands function-like macros such as ROM_CALL(x); unknown names stay.
std::string expand_macros(std::string_view code, const MacroTable& macros);
// Splits at the "\" instruction separator (outside literals).
std::vector<std::string> split_statements(std::string_view code);
// 'c' and "text" become byte values; "" disappears from a .db list.
std::string rewrite_literals(std::string_view code);
// TASM numbers (12D, 0Fh, 0101b, $FF, 0012) become plain decimal or 0x hex.
std::string rewrite_numbers(std::string_view code);

}  // namespace e2e
