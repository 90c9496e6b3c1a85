/*
 * Knows which include-file names belong to which target, and finds those a piece of assembly uses.
 * One constant table holds each name with a mask of its targets. include_symbols filters it by the
 * target's bit; symbols_used and the Markdown table both start from that filtered list and so keep
 * the table's order. symbols_used then keeps the entries whose names turn up among the words that
 * identifiers picks out of the code.
 */
#include "include_symbols.h"

#include <cctype>
#include <set>

namespace kiv::tool {
namespace {

// Bit n stands for the Target whose numeric value is n, because bit() shifts by that value:
// reordering Target without this list would give targets each other's names. The groups are plain
// unions: kShells is 1 + 2 + 4 = 7, kOs is 8 + 16 = 24, kAll is 31.
enum Where : unsigned {
  kTi85 = 1 << 0,
  kOshell = 1 << 1,
  kAsh = 1 << 2,
  kTi83 = 1 << 3,
  kTi86 = 1 << 4,
  kShells = kTi85 | kOshell | kAsh,
  kOs = kTi83 | kTi86,
  kAll = kShells | kOs,
};

// An entry applies to a target when its mask holds the target's bit. The order of the entries is
// also the order of the results and of the Markdown rows. The texts are string literals, so the
// string_views copied out of the table stay valid for the whole run.
struct Entry {
  unsigned where;
  IncludeSymbol symbol;
};

// Checked against the compiler: a program using every statement of a target
// names exactly these (kiv/include_symbols_test.cc).
const Entry kTable[] = {
    {kShells, {"ROM_CALL", "macro", "ROM_CALL(name): calls the operating-system or shell routine name"}},
    {kShells, {"CALL_", "macro", "CALL_(label): calls a label of the program, relocated by PROGRAM_ADDR"}},
    {kShells, {"JUMP_", "macro", "JUMP_(label): jumps to a label of the program, relocated"}},
    {kShells, {"JUMP_Z", "macro", "JUMP_Z(label): jumps to a label of the program when the zero flag is set"}},
    {kShells, {"JUMP_NZ", "macro", "JUMP_NZ(label): jumps to a label of the program when the zero flag is clear"}},
    {kShells, {"PROGRAM_ADDR", "address", "word holding the address the shell loaded the program at"}},
    {kShells, {"ZS_BITS", "address", "shell option bits: bit 0 checksum (chk_on/chk_off), bit 1 warp (warp_on/warp_off)"}},
    {kShells, {"GRAPH_MEM", "address", "graph screen buffer, the default variable area"}},
    {kShells, {"VIDEO_MEM", "address", "screen memory, 16 bytes a row (sprite)"}},
    {kShells, {"CURSOR_ROW", "address", "text cursor: row, then column in the next byte"}},
    {kShells, {"CURSOR_X", "address", "menu-font cursor: x, then y in the next byte"}},
    {kShells, {"CLEARLCD", "routine", "clears the screen (cls)"}},
    {kShells, {"CLEARTEXT", "routine", "clears the text screen (cleartext)"}},
    {kShells, {"D_ZT_STR", "routine", "shows the zero-ended string at HL at the text cursor"}},
    {kShells, {"D_ZM_STR", "routine", "shows the zero-ended string at HL in the menu font"}},
    {kShells, {"D_HL_DECI", "routine", "shows HL in decimal at the text cursor"}},
    {kShells, {"TX_CHARPUT", "routine", "shows the character in A at the text cursor and moves it on"}},
    {kShells, {"TR_CHARPUT", "routine", "shows the character in A at the text cursor, which stays"}},
    {kShells, {"M_CHARPUT", "routine", "shows the character in A in the menu font"}},
    {kShells, {"FIND_PIXEL", "routine", "B = x, C = y: HL = offset of the pixel's byte in screen memory, A = its bit"}},
    {kShells, {"GET_KEY", "routine", "A = the code of the key pressed, 0 for none"}},
    {kShells, {"LD_HL_MHL", "routine", "HL = the word at HL"}},
    {kOs, {"sys_clrlcdfull", "routine", "clears the screen (cls)"}},
    {kOs, {"SYS_CLRSCRN", "routine", "clears the screen and the text kept for it (cleartext)"}},
    {kTi83, {"SYS_GRBUFCPY", "routine", "shows the graph buffer on the screen (sprite)"}},
    {kOs, {"SYS_PUTS", "routine", "shows the zero-ended string at HL at the text cursor"}},
    {kOs, {"SYS_VPUTS", "routine", "shows the zero-ended string at HL in the small font"}},
    {kOs, {"SYS_DISPHL", "routine", "shows HL in decimal at the text cursor"}},
    {kOs, {"SYS_PUTC", "routine", "shows the character in A at the text cursor and moves it on"}},
    {kOs, {"sys_putc", "routine", "the same routine as SYS_PUTC, in this spelling too"}},
    {kOs, {"SYS_PUTMAP", "routine", "shows the character in A at the text cursor, which stays"}},
    {kOs, {"SYS_VPUTMAP", "routine", "shows the character in A in the small font"}},
    {kOs, {"sys_Ipoint", "routine", "B = x, C = y, D = 0 clear, 1 set, 2 invert: draws a point"}},
    {kOs, {"SYS_GETK", "routine", "A = the code of the key pressed, 0 for none"}},
    {kOs, {"SYS_LDHLIND", "routine", "HL = the word at HL"}},
    {kOs, {"PLOTSSCREEN", "address", "graph screen buffer, the default variable area"}},
    {kOs, {"CURROW", "address", "text cursor: row, then column in the next byte"}},
    {kOs, {"PENCOL", "address", "small-font cursor: column, then row in the next byte"}},
    {kOs, {"INDICFLAGS", "flag", "offset from IY of the run-indicator flags"}},
    {kOs, {"INDICONLY", "flag", "bit of INDICFLAGS used by apd_on/apd_off"}},
    {kOs, {"SGRFLAGS", "flag", "offset from IY of the text-destination flags"}},
    {kOs, {"TEXTWRITE", "flag", "bit of SGRFLAGS: small-font text into the buffer (writeto_mem/writeto_lcd)"}},
    {kTi83, {"textflags", "flag", "offset from IY of the text flags"}},
    {kTi83, {"textinverse", "flag", "bit of textflags: inverted text (normal/reverse)"}},
    {kTi83, {"APPFLAGS", "flag", "offset from IY of the application flags"}},
    {kTi83, {"APPTEXTSAVE", "flag", "bit of APPFLAGS: text also kept in the text buffer (alttext_on/off)"}},
    {kTi83, {"APPAUTOSCROLL", "flag", "bit of APPFLAGS: the text screen scrolls (scroll_on/scroll_off)"}},
    {kTi83, {"GRAPHFLAGS", "flag", "offset from IY of the graph flags"}},
    {kTi83, {"GRAPHDRAW", "flag", "bit of GRAPHFLAGS: the graph must be redrawn (the header, clrgraph_on/off)"}},
    {kAll, {"K_EXIT", "key code", "code of the EXIT key: what a link wait returns when it is broken off"}},
    {kAll, {"K_STO", "key code", "code of the STO key: held down, it breaks off a link wait"}},
};

// A target of value 3 gives 8, which kOs (24) contains and kShells (7) does not.
unsigned bit(Target t) { return 1u << static_cast<unsigned>(t); }

// The cast keeps a negative char from reaching isalnum, where it would be undefined behaviour.
bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The identifiers of the code part of each line.
std::set<std::string, std::less<>> identifiers(std::string_view text) {
  std::set<std::string, std::less<>> names;
  bool in_comment = false;
  char quote = 0;
  std::string word;
  // Runs one step past the end with a made-up newline, so that a word ending the text is inserted
  // too.
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '\n';
    if (c == '\n') {
      // Comments and quotes both end with the line, so an unclosed quote hides the rest of its own
      // line only.
      in_comment = false;
      quote = 0;
    } else if (quote) {
      // Quotes are handled before the semicolon, so a ; inside them starts no comment.
      if (c == quote) quote = 0;
      continue;
    } else if (!in_comment && (c == '"' || (c == '\'' && (word.empty() && (i == 0 || !ident_char(text[i - 1])))))) {
      // An apostrophe right after a name, as in AF', does not get here: it belongs to the register
      // and opens no quote.
      quote = c;
      continue;
    } else if (c == ';') {
      // No continue here: the word just before the semicolon still has to be inserted below.
      in_comment = true;
    }
    if (!in_comment && ident_char(c)) {
      word += c;
      continue;
    }
    // A word that begins with a digit, such as 10 or 0FFh, is a number and no name.
    if (!word.empty() && !std::isdigit(static_cast<unsigned char>(word[0]))) names.insert(word);
    word.clear();
  }
  return names;
}

}  // namespace

std::vector<IncludeSymbol> include_symbols(Target target) {
  std::vector<IncludeSymbol> out;
  for (const Entry& e : kTable)
    if (e.where & bit(target)) out.push_back(e.symbol);
  return out;
}

std::vector<IncludeSymbol> symbols_used(Target target, std::string_view asm_text) {
  // Names match whole and with their case: GRAPH_MEM+2 yields GRAPH_MEM, GRAPH_MEM2 would not, and
  // SYS_PUTC and sys_putc are separate entries.
  const auto names = identifiers(asm_text);
  std::vector<IncludeSymbol> out;
  for (const IncludeSymbol& s : include_symbols(target))
    if (names.count(s.name)) out.push_back(s);
  return out;
}

// A test looks for this exact text in docs/include-files.md, so a change to the layout or to an
// entry needs the same change there. A | within a description would split its cell.
std::string include_symbols_markdown(Target target) {
  std::string out = "| Name | Kind | What it is |\n|---|---|---|\n";
  for (const IncludeSymbol& s : include_symbols(target))
    out += "| `" + std::string(s.name) + "` | " + std::string(s.kind) + " | " +
           std::string(s.description) + " |\n";
  return out;
}

}  // namespace kiv::tool
