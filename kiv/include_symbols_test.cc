// The include-file table against the compiler and the user guide: a program
// using every statement a target offers names exactly the table's entries
// among the names its include file defines, and docs/include-files.md shows
// the table as it is.
#include "include_symbols.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "compile_step.h"
#include "stand_ins.h"
#include "targets.h"

namespace kiv::tool {
namespace {

// A file that cannot be opened gives an empty string, which the callers' checks then report.
std::string read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Names the include file the emulator runs the target on (ours, or the
// TI-82 stand-ins), and the files it includes, define.
void defined_names(const std::vector<std::filesystem::path>& dirs, const std::string& file,
                   std::set<std::string>& names) {
  std::string text;
  for (const auto& d : dirs)
    if (std::filesystem::exists(d / file)) {
      // The first directory that has the file wins, so the order of dirs matters.
      text = read(d / file);
      break;
    }
  // ASSERT leaves this call only: the failure is recorded, and the caller goes on with the names
  // gathered so far.
  ASSERT_FALSE(text.empty()) << file;
  std::istringstream in(text);
  // A macro counts only with its bracket right after the name, an equate only as a name at the
  // start of the line followed by " = ": "#define F(x)" gives F, "N = 5" gives N.
  const std::regex macro(R"(^#define (\w+)\()"), equate(R"(^(\w+) = )"), include(R"(^#include (\S+))");
  std::smatch m;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_search(line, m, macro) || std::regex_search(line, m, equate)) names.insert(m[1]);
    if (std::regex_search(line, m, include)) defined_names(dirs, m[1], names);
  }
}

// The variables that the pieces below use, declared once because the pieces end up together in one
// program.
constexpr const char* kDeclarations = "byte b\nbyte c\nword w\nstring s 10\nbarray ba 4\nperm_byte pb 1\n";

// Statements that call, jump or name the system's memory; each is kept for
// a target when it compiles there.
constexpr const char* kPieces[] = {
    "cls", "cleartext", "normal", "reverse", "alttext_on", "alttext_off", "apd_on", "apd_off",
    "apd_reset", "scroll_on", "scroll_off", "clrgraph_on", "clrgraph_off", "altgraph_on",
    "altgraph_off", "chk_on", "chk_off", "warp_on", "warp_off", "writeto_lcd", "writeto_mem",
    "power_down", "goto g1\ng1:", "gosub g2\ng2:", "if (b == 1)\nendif",
    "while (b < 3)\nb = (b + 1)\nendwhile", "for b = 1 to 3\nnext", "for w = 9 downto 1\nnext",
    "b = (readkey)", "b = (waitkey)", "b = (transkey upper b)", "get_rand\nw = (rand)\nsave_rand",
    "pt_on 1 2", "pt_off 1 2", "pt_xor 1 2", "sprite 1 2 SPR", "circle 10 10 5", "send_byte b",
    "b = (get_byte)", "locate_t 1 2", "locate_m 1 2", "disp text 1 2 \"HI\"", "disp menu 1 2 \"HI\"",
    "disp hex b", "disp hex w", "disp deci w", "disp char_m 'A'", "disp char_tx b", "disp char_tr b",
    "s = \"AB\"\nconcatstr s \"C\"", "w = (length s)", "sub s \"ABC\" 0 1", "b = (b * c)",
    "w = (w / w)", "b = (b mod c)", "b = ((b > c) and (b < c))", "b = (not b)", "ba[1] = b",
    "b = ba[c]", "inc b", "dec w", "pb = 5", "b = pb", "w = *w",
};

// Grows one program piece by piece: a piece stays if the program still compiles with it and is
// dropped if the target refuses it. Labels such as g1 and g2 must therefore differ between pieces.
// The ending, with the SPR that sprite names, is added for each trial but not kept in program, so
// that the next piece still comes before RET. A misspelt piece vanishes silently; the comparison
// with the table shows it when a name then goes unused.
std::string every_statement(Target t) {
  std::string program = kDeclarations;
  for (const char* piece : kPieces) {
    const std::string candidate = program + piece + "\n";
    if (compile_kiv(t, candidate + "  RET\nSPR:\n  .db 1,1,$80\n", false, "p").first_error() == nullptr)
      program = candidate;
  }
  return program + "  RET\nSPR:\n  .db 1,1,$80\n";
}

// Searches on its own rather than through symbols_used, whose answers are limited to the table.
// Only comments are cut off; quoted text still counts. As _ is a word character, the \b keeps PUTC
// from matching inside SYS_PUTC.
bool names(const std::string& asm_text, const std::string& name) {
  std::string code;
  std::istringstream in(asm_text);
  for (std::string line; std::getline(in, line);) code += line.substr(0, line.find(';')) + "\n";
  return std::regex_search(code, std::regex("\\b" + name + "\\b"));
}

TEST(IncludeSymbols, TheTableIsWhatTheCompilerTakesFromTheIncludeFile) {
  for (const TargetInfo& t : all_targets()) {
    SCOPED_TRACE(std::string(t.name));
    const Compiled c = compile_kiv(t.compiler, every_statement(t.compiler), false, "p");
    ASSERT_EQ(c.first_error(), nullptr);
    std::set<std::string> table, used;
    for (const IncludeSymbol& s : include_symbols(t.compiler)) table.insert(std::string(s.name));
    // symbols_used returns table entries only, so comparing the two sets finds entries that no
    // statement needs; names that the table lacks are found by the last loop.
    for (const IncludeSymbol& s : symbols_used(t.compiler, c.asm_text)) used.insert(std::string(s.name));
    EXPECT_EQ(used, table);  // every entry is needed by some statement
    std::set<std::string> stand_in;
    defined_names(emu::include_path(t.emulator), std::string(profile_for(t.compiler).include_file),
                  stand_in);
    for (const std::string& name : table) EXPECT_TRUE(stand_in.count(name)) << name << " is not defined";
    for (const std::string& name : stand_in)
      if (!table.count(name)) {
        EXPECT_FALSE(names(c.asm_text, name)) << name << " is missing from the table";
      }
  }
}

// The result follows the table: GRAPH_MEM comes before D_HL_DECI though the text names it later.
// CLEARTEXT stands only in a comment and GET_KEY only in quotes, so both are left out.
TEST(IncludeSymbols, OnlyTheNamesTheProgramUsesInItsCode) {
  const std::string asm_text =
      "; ROM_CALL(CLEARTEXT) in a comment\n  .db \"GET_KEY\",0\n  ROM_CALL(D_HL_DECI)\n  LD HL,GRAPH_MEM+2\n";
  std::vector<std::string> found;
  for (const IncludeSymbol& s : symbols_used(Target::TI85, asm_text)) found.emplace_back(s.name);
  EXPECT_EQ(found, (std::vector<std::string>{"ROM_CALL", "GRAPH_MEM", "D_HL_DECI"}));
}

TEST(IncludeSymbols, TheUserGuideShowsTheTable) {
  const std::string doc = read(std::filesystem::path(KIV_SOURCE_DIR) / "docs" / "include-files.md");
  for (const TargetInfo& t : all_targets()) {
    const std::string heading = "## `" + std::string(t.name) + "`";
    const size_t at = doc.find(heading);
    ASSERT_NE(at, std::string::npos) << heading;
    // The section ends at the next heading of this level or with the document, so a table under
    // another target's heading does not count.
    const size_t next = doc.find("\n## ", at + 1);
    const std::string section = doc.substr(at, next == std::string::npos ? std::string::npos : next - at);
    EXPECT_NE(section.find(include_symbols_markdown(t.compiler)), std::string::npos)
        << "docs/include-files.md, " << heading << ", should hold:\n" << include_symbols_markdown(t.compiler);
  }
}

}  // namespace
}  // namespace kiv::tool
