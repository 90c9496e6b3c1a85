// One Z80 instruction line as the optimiser sees it: what it reads and
// writes, where control goes after it, its size and its T-states. Lines the
// model does not know are opaque: they read and write everything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::opt {

// Registers and flag groups, as bits of a mask. The flags are three groups:
// zero, carry, and the rest (sign, parity/overflow, half carry, subtract),
// since the compiler's branches read only Z and C.
enum : uint32_t {
  rA = 1u << 0, rB = 1u << 1, rC = 1u << 2, rD = 1u << 3, rE = 1u << 4, rH = 1u << 5,
  rL = 1u << 6, fZ = 1u << 7, fC = 1u << 8, fO = 1u << 9, rIX = 1u << 10, rIY = 1u << 11,
  rSP = 1u << 12, rAlt = 1u << 13,  // the other register set, I, R
};
inline constexpr uint32_t kFlags = fZ | fC | fO;
inline constexpr uint32_t kEverything = (1u << 14) - 1;

// The seven 8-bit registers by index: A B C D E H L.
inline constexpr uint32_t kReg8Bit[7] = {rA, rB, rC, rD, rE, rH, rL};
inline constexpr std::string_view kReg8Name[7] = {"A", "B", "C", "D", "E", "H", "L"};

struct Operand {
  enum Kind { None, Reg8, Reg16, Ind, Indexed, Mem, Imm, Cond } kind = None;
  int reg = -1;          // Reg8: 0..6 (A..L); Reg16 and Ind: see kPairName
  std::string text;      // as written (an expression keeps its case)
  std::optional<int> value;  // Imm and Mem: the number when it is one
};
// Reg16 indexes: BC DE HL SP IX IY AF.
inline constexpr std::string_view kPairName[7] = {"BC", "DE", "HL", "SP", "IX", "IY", "AF"};
enum Pair { kBC, kDE, kHL, kSP, kIX, kIY, kAF };

enum class Flow {
  Next,      // goes on with the next line
  Jump,      // always goes to `target`
  CondJump,  // to `target` or on
  Call,      // a call: returns, having read and changed anything
  Ret,       // leaves the straight code (RET, JP (HL), a conditional RET)
  Opaque,    // anything the model does not know
};

struct Insn {
  std::string op;        // upper case: LD, ADD, JP, ... or a shell macro name
  Operand a, b;
  std::string cond;      // Z NZ C NC ... for conditional jumps
  std::string target;    // jumps and calls: the label
  Flow flow = Flow::Opaque;
  bool macro = false;    // a shell's relocating form: CALL_(x), JUMP_Z(x), ...
  bool relative = false; // JR, DJNZ
  bool known_call = false;  // a runtime routine whose registers are known
  uint32_t reads = kEverything, writes = kEverything;
  bool mem_read = true, mem_write = true;
  int size = -1;         // bytes; -1 unknown. An upper bound where a macro's
                         // expansion is not ours (ROM_CALL).
  int tstates = 0;       // the path that goes on (for jumps: not taken)
  int tstates_taken = 0; // conditional jumps and returns: when taken
};

// A line that begins with a blank: an instruction, parsed if the model knows
// it (case-insensitive mnemonics and registers), otherwise opaque. Empty for
// a line that is no instruction (a label, a comment, an equate, blank).
std::optional<Insn> parse_insn(std::string_view line);

// A label line "name" or "name:" alone in column one; the name, else empty.
std::string_view label_of(std::string_view line);

// The instruction as a line: two blanks, the mnemonic, its operands.
std::string insn_text(const Insn& in);

// Builds and parses a line; for the optimiser's own lines, which are known.
Insn make(std::string_view line);

// 8-bit register index of a register name (A..L), -1 otherwise.
int reg8_index(std::string_view name);

// The number a constant expression stands for: decimal, $hex, hex with h,
// %binary or binary with b, 'c'; nothing for a symbol or an expression.
std::optional<int> number_value(std::string_view text);

// The line without its comment (a ';' outside quotes).
std::string_view code_part(std::string_view line);

// A line that does nothing: blank or only a comment.
inline bool is_comment_or_blank(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  return i == t.size() || t[i] == ';';
}

// "name = value" in column one: an equate, which takes no room.
inline bool is_equate(std::string_view t) {
  if (t.empty() || t[0] == ' ' || t[0] == '\t' || t[0] == ';') return false;
  const std::size_t eq = t.find('=');
  return eq != std::string_view::npos && t.find(';') > eq;
}

// The identifiers a line names (for routine removal and label references).
template <typename Each>
void for_each_identifier(std::string_view line, Each&& each) {
  auto ident = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '.';
  };
  std::size_t i = 0;
  bool quoted = false;
  while (i < line.size()) {
    const char c = line[i];
    if (c == '"') quoted = !quoted;
    if (quoted || !ident(c)) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < line.size() && ident(line[j])) ++j;
    each(line.substr(i, j - i));
    i = j;
  }
}

}  // namespace kiv::opt
