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

namespace kiv::as {

struct BridgeError {
  int line = 0;         // line of the given text (an #include line for its file's faults)
  std::string message;
  std::string missing;  // for an include file found nowhere: its name
};

struct BridgeResult {
  std::string text;                // GNU as source
  long origin = 0;                 // value of the first .org, 0 without one
  std::vector<BridgeError> errors; // empty when the text could be bridged
  // For each line of `text`, the line of the given text it came from
  // (lines of an included file count as the #include line).
  std::vector<int> source_lines;
};

// "#include name" looks in the including file's own directory (for nested
// includes), then in each directory of `search_path` in order.
BridgeResult bridge(std::string_view tasm, const std::vector<std::filesystem::path>& search_path);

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

}  // namespace kiv::as
