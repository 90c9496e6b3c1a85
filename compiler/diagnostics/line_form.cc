/*
 * Looks at a statement line by its first words and warns when it reads as a label or a Z80
 * instruction, and at a single statement for a tab inside it. asm_words splits the line once, and
 * check_label_line and check_z80_line both work from that result, so it has to run first. In
 * diagnose.cc a true result from either of them ends the checks of the line, and its statements
 * are then not checked one by one.
 */
#include "diagnostics/line_form.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "diagnostics/quoting.h"
#include "statement_table.h"
#include "errors.h"
#include "state.h"
#include "text.h"

namespace kiv {

namespace {

// The Z80 mnemonics.
constexpr std::string_view kMnemonics[] = {
    "adc",  "add",  "and",  "bit",  "call", "ccf",  "cp",   "cpd",  "cpdr", "cpi",  "cpir",
    "cpl",  "daa",  "dec",  "di",   "djnz", "ei",   "ex",   "exx",  "halt", "im",   "in",
    "inc",  "ind",  "indr", "ini",  "inir", "jp",   "jr",   "ld",   "ldd",  "lddr", "ldi",
    "ldir", "neg",  "nop",  "or",   "otdr", "otir", "out",  "outd", "outi", "pop",  "push",
    "res",  "ret",  "reti", "retn", "rl",   "rla",  "rlc",  "rlca", "rld",  "rr",   "rra",
    "rrc",  "rrca", "rrd",  "rst",  "sbc",  "scf",  "set",  "sla",  "sll",  "sra",  "srl",
    "sub",  "xor",
};

// Not sorted, so one_of goes through it from end to end. The entries are in small letters, and
// check_z80_line lowers the operand before it asks.
constexpr std::string_view kRegisters[] = {"a",  "b",  "c",  "d",  "e",  "h",  "l",  "i",
                                           "r",  "af", "bc", "de", "hl", "sp", "ix", "iy",
                                           "ixh", "ixl", "iyh", "iyl", "af'"};

template <std::size_t N>
bool one_of(std::string_view word, const std::string_view (&list)[N]) {
  for (std::string_view w : list)
    if (word == w) return true;
  return false;
}

// Every line's first word is looked up among the mnemonics: kept sorted, it
// is searched by halves, and a word longer than any is none at all.
static_assert(std::is_sorted(std::begin(kMnemonics), std::end(kMnemonics)));
// check_z80_line tests this length before it lowers the word, so a long first word costs no
// string. A longer entry in the table stops the build at the assertion below until this number is
// raised.
constexpr std::size_t kLongestMnemonic = 4;
static_assert(std::all_of(std::begin(kMnemonics), std::end(kMnemonics),
                          [](std::string_view m) { return m.size() <= kLongestMnemonic; }));

bool is_mnemonic(std::string_view lower) {
  return std::binary_search(std::begin(kMnemonics), std::end(kMnemonics), lower);
}

// The same two characters twice, once for the standard searches and once for find_any: a change to
// one must be made to the other.
constexpr std::string_view kSpace = " \t";
constexpr CharSet kSpaceSet = " \t";
// A bracket ends the operand too, so `inc arr[2]` yields `arr`, the name that check_z80_line then
// looks up among the variables.
constexpr CharSet kOperandEnd = " \t,[{";

bool is_register(std::string_view operand) {
  if (one_of(operand, kRegisters)) return true;
  // (hl), (bc), (de), (sp), (c), (ix+n), (iy+n)
  if (!operand.starts_with('(')) return false;
  // Two characters are enough for `(hl)` and for `(ix+5)`, whose inner part is `ix`. `(c)` is
  // compared whole because its two characters would be `c)`. The test above also keeps out an
  // empty operand, for which this substr would throw.
  const std::string_view inner = operand.substr(1, 2);
  return inner == "hl" || inner == "bc" || inner == "de" || inner == "sp" || inner == "ix" ||
         inner == "iy" || operand == "(c)";
}

std::string upper(std::string_view word) {
  std::string u(word);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

}  // namespace

// `ld a,5` gives `ld` as first, `a,5` as rest and `a` as operand. A line of one word leaves rest
// and operand unset, and a blank line leaves everything unset.
AsmWords asm_words(std::string_view line) {
  AsmWords w;
  const std::size_t start = line.find_first_not_of(kSpace);
  if (start == std::string_view::npos) return w;
  w.tab_indent = line.substr(0, start).find('\t') != std::string_view::npos;
  const std::size_t end = std::min(find_any(line, kSpaceSet, start), line.size());
  w.first = line.substr(start, end - start);
  const std::size_t rest = line.find_first_not_of(kSpace, end);
  if (rest == std::string_view::npos) return w;
  w.rest = line.substr(rest);
  const std::size_t operand_end = std::min(find_any(w.rest, kOperandEnd), w.rest.size());
  w.operand = w.rest.substr(0, operand_end);
  return w;
}

// Only a colon at the end of the first word counts: `loop: ld a,5` is caught, while a colon
// further along the line is left alone.
bool check_label_line(State& st, const AsmWords& w) {
  if (!w.first.ends_with(':')) return false;
  const std::string label = quoted(w.first);
  if (w.rest.empty())
    warn(st, WarningKind::LineForm, label + " ends in a blank, so the line is a statement, not a label: remove the blank");
  else if (w.rest.starts_with(';'))
    warn(st, WarningKind::LineForm, "the comment after " + label +
                 " makes the line a statement, not a label: put the comment on a line of its own");
  else
    warn(st, WarningKind::LineForm, label + " is followed by " + quoted(w.rest) +
                 ", so the line is a statement, not a label: a label stands alone on its line");
  return true;
}

bool check_z80_line(State& st, std::string_view line, const AsmWords& w) {
  if (w.first.size() > kLongestMnemonic) return false;
  const std::string mnemonic = lower_case(w.first);
  if (!is_mnemonic(mnemonic)) return false;
  // Which letters make a line a statement: small ones in the normal mode,
  // capitals in the inverted one, where a tab in front makes any line one.
  const bool inverted = st.case_mode == CaseMode::Inverted;
  const bool capitals = inverted && !w.tab_indent;
  // In the inverted mode `LD a,5` is spelt as a statement and `ld a,5` is not; in the normal mode
  // it is the other way round. `Ld` matches neither spelling and gets no warning unless a tab
  // stands in front.
  const bool spelt_as_statement =
      w.tab_indent || w.first == (capitals ? upper(mnemonic) : mnemonic);
  if (!spelt_as_statement) return false;
  // x = 5 is an assignment whatever x is called.
  if (is_operator_word(second_word_lower(trimmed_view(line)))) return false;
  // Behind a tab the dispatcher sees no keyword and no statement: always Z80.
  if (!w.tab_indent) {
    // A declared variable of that name makes the line the statement it reads as.
    if (st.vars.find(w.first) || (!w.operand.empty() && st.vars.find(w.operand))) return false;
    // inc, dec and sub are statements too: only a register operand makes them Z80.
    const bool keyword =
        (mnemonic == "inc" || mnemonic == "dec" || mnemonic == "sub") && offered(mnemonic, st.profile.target);
    // `inc hl` goes on to the warning, while `inc score` stops here even when score is undeclared.
    // A bare `inc` stops too, since an empty operand is no register.
    if (keyword && !is_register(lower_case(w.operand))) return false;
  }
  // Changes only the mnemonic, so `ld a,5` is advised as `LD a,5` with its operands as typed.
  const auto spelt = [&](std::string_view m) {
    return quoted(w.rest.empty() ? std::string(m) : std::string(m) + " " + std::string(w.rest));
  };
  const std::string instruction = spelt(w.first);
  if (w.tab_indent)
    warn(st, WarningKind::LineForm, instruction +
                 " reads as a Z80 instruction, but a line indented with a tab is a statement in "
                 "the inverted case mode: begin the line with its small letter");
  else if (capitals)
    warn(st, WarningKind::LineForm, instruction +
                 " reads as a Z80 instruction, but a line beginning with a capital is a statement "
                 "in the inverted case mode: write the mnemonic in small letters (" +
                 spelt(mnemonic) + ")");
  else
    warn(st, WarningKind::LineForm, instruction +
                 " reads as a Z80 instruction, but a line beginning with a small letter is a "
                 "statement: write the mnemonic in capitals (" + spelt(upper(mnemonic)) + ")");
  return true;
}

bool check_tab(State& st, std::string_view statement) {
  const std::size_t tab = statement.find('\t');
  if (tab == std::string_view::npos) return false;
  // The word shown runs between the blanks on either side of the tab. In `x = a`, a tab, then `b`,
  // the tab is at 5 and the blank before it at 3, so start is 4 and end is the size, 7.
  std::size_t start = statement.rfind(' ', tab);
  start = start == std::string_view::npos ? 0 : start + 1;
  const std::size_t end = std::min(statement.find(' ', tab), statement.size());
  warn(st, WarningKind::LineForm, "a tab separates no words: " + quoted(statement.substr(start, end - start)) +
               " is read as one word; separate words with blanks");
  return true;
}

}  // namespace kiv
