// What a program takes on the calculator, beside what the calculator has
// for it. The figures and their sources are in docs/targets.md.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "targets.h"

namespace kiv::tool {

struct CalculatorRoom {
  std::size_t available;  // bytes the calculator has for it
  bool established;       // false: a figure not established, "(unconfirmed)"
  std::string_view what;  // what `available` is, for the message
};

const CalculatorRoom& calculator_room(const TargetInfo& target);

// The bytes the calculator needs for `code_bytes` of code: on the TI-83 the
// program variable of hex text plus the copy the system runs (`hex_tokens`,
// the variable's tokens, when known; else counted as the hex text needs).
std::size_t bytes_needed(const TargetInfo& target, std::size_t code_bytes,
                         std::optional<std::size_t> hex_tokens = std::nullopt);

// A bound below the code the assembly text makes: each instruction takes at
// least a byte, each .db item one and each .dw item two. Read in one pass,
// before anything is assembled.
std::size_t code_bytes_at_least(std::string_view asm_text);
// The same bound for one line of assembly text.
std::size_t code_bytes_of_line(std::string_view asm_line);

// The most code the calculator can take by established figures (and the
// calculator file's 16-bit lengths): above it a program is refused.
std::size_t largest_code_that_fits(const TargetInfo& target);

struct SizeVerdict {
  bool refused = false;
  std::string line;     // "size: ..." for the build's report
  std::string warning;  // empty, or why the program is near the limit or past an unconfirmed one
  std::string error;    // when refused
};

// `at_least`: the figures are bounds from code_bytes_at_least.
SizeVerdict judge_size(const TargetInfo& target, std::size_t code_bytes, std::size_t needed,
                       bool at_least = false);

// The verdict on an assembled program: `intel_hex` gives the TI-83's hex text.
SizeVerdict judge_assembled(const TargetInfo& target, std::size_t code_bytes,
                            std::string_view intel_hex);

}  // namespace kiv::tool
