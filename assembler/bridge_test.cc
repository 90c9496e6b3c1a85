/*
 * Checks the text translation without running any assembler. The first tests call the single steps
 * with short lines and compare the exact result, including lines that must come through unchanged.
 * The later ones run bridge() on whole texts, with include files written to temporary directories,
 * and look at the output, the errors and the line mapping. Most of the whole-text checks search
 * for fragments, so other output lines may be added without breaking them.
 */
#include "bridge.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/process.h"

namespace kiv::as {

using test_support::TempDir;
using test_support::write_file;
namespace {

struct Case {
  const char* in;
  const char* out;
};

// Half of the table guards against rewriting too much: digits within names, the shadow register
// quote and 0x numbers must stay. $0D checks that the dollar sign wins over the trailing D, which
// would otherwise mark a decimal 0.
TEST(Bridge, RewritesTasmNumbersOnly) {
  const Case cases[] = {
      {"  SET 2,(IY+0D)", "  SET 2,(IY+0)"},        // trailing D: decimal
      {"  SET 0,(IY+03)", "  SET 0,(IY+3)"},        // leading zero: not octal
      {"  ld a,08", "  ld a,8"},
      {"  LD (IY+8),$8C", "  LD (IY+8),0x8C"},
      {"  SET 1,(IY+$0D)", "  SET 1,(IY+0xD)"},     // $0D is hex, not "0D"
      {"  ld a,0FFh", "  ld a,0xFF"},
      {"  ld a,0101b", "  ld a,5"},
      {"sys_below102:", "sys_below102:"},            // digits inside names stay
      {"  jr nz,sys_loop10", "  jr nz,sys_loop10"},
      {"  LD HL,STR0", "  LD HL,STR0"},
      {"  ex af,af'", "  ex af,af'"},
      {"  ld hl,0x1F", "  ld hl,0x1F"},
  };
  for (const Case& c : cases) EXPECT_EQ(rewrite_numbers(c.in), c.out) << c.in;
}

// The literals chosen contain characters with a meaning of their own elsewhere: semicolon, quote
// and backslash. $1A stays as it is, since numbers are left to a later step. The two empty strings
// cover both ways of dropping a comma, the one after and the one before.
TEST(Bridge, CharacterAndStringLiteralsBecomeBytes) {
  const Case cases[] = {
      {"  CP ';'", "  CP 59"},
      {"  .db '\"',0", "  .db 34,0"},
      {"  LD A,'\\'", "  LD A,92"},
      {" .db 0,0,$1A,'3','6'", " .db 0,0,$1A,51,54"},
      {"  .db \"a;\\b\",0", "  .db 97,59,92,98,0"},  // TASM strings have no escapes
      {"  .db \"\",0", "  .db 0"},                   // an empty piece adds no byte
      {"  .db \"ab\",\"\"", "  .db 97,98"},
      {"  ex af,af'", "  ex af,af'"},
  };
  for (const Case& c : cases) EXPECT_EQ(rewrite_literals(c.in), c.out) << c.in;
}

TEST(Bridge, CommentsEndAtTheFirstSemicolonOutsideLiterals) {
  EXPECT_EQ(strip_comment("  CP ';' ; compare"), "  CP ';' ");
  EXPECT_EQ(strip_comment("  .db \"a;b\",0 ;x"), "  .db \"a;b\",0 ");
  // The semicolon comes first, so the unpaired apostrophe and the quotes behind it are not
  // examined.
  EXPECT_EQ(strip_comment("; line 3 :disp text 0 0 \"it's\""), "");
  EXPECT_EQ(strip_comment("  CALL_(sys_disp_hex);"), "  CALL_(sys_disp_hex)");
}

// Pieces come back with their blanks, because trimming is left to statement_line. A backslash
// inside a character literal must not split.
TEST(Bridge, SplitsAtBackslashSeparators) {
  EXPECT_EQ(split_statements("  in    a,(0) \\ sra a\\ sra a"),
            (std::vector<std::string>{"  in    a,(0) ", " sra a", " sra a"}));
  EXPECT_EQ(split_statements("  LD A,'\\'"), (std::vector<std::string>{"  LD A,'\\'"}));
}

TEST(Bridge, ExpandsFunctionLikeMacros) {
  MacroTable macros;
  // The key ends in the parenthesis, as define() stores it; without it the macro would be taken as
  // one without arguments.
  macros["CALL_("] = {{"label"}, "CALL ZS_CALL \\ .dw label"};
  macros["ROM_CALL("] = {{"name"}, "CALL name"};
  EXPECT_EQ(expand_macros("  CALL_(sys_ade)", macros), "  CALL ZS_CALL \\ .dw sys_ade");
  EXPECT_EQ(expand_macros("x: ROM_CALL(FIND_PIXEL)", macros), "x: CALL FIND_PIXEL");
  // A name that only looks like a macro stays.
  EXPECT_EQ(expand_macros("  CALL ROM_CALLER", macros), "  CALL ROM_CALLER");
}

// Joins the steps: the macro and equate come from the included file and are used by the given
// text. Each equate must be followed directly by its .global line, and spacing around the equals
// sign is preserved.
TEST(Bridge, IncludesDefinesAndEquates) {
  TempDir dir;
  write_file(dir.path() / "stand-in.h",
             "#define JUMP_(l) CALL ZS_JUMP \\ .dw l\nZS_JUMP = $4004\n");
  BridgeResult r = bridge(
      "#include stand-in.h\n#define TI85-ZSHELL\nvar_x  =  GRAPH_MEM + 3\n  .org $9327\n"
      "  JUMP_(done)\n",
      {dir.path()});
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(r.origin, 0x9327);
  EXPECT_NE(r.text.find("ZS_JUMP = 0x4004\n  .global ZS_JUMP\n"), std::string::npos) << r.text;
  EXPECT_NE(r.text.find("var_x  =  GRAPH_MEM + 3\n  .global var_x\n"), std::string::npos);
  EXPECT_NE(r.text.find("  CALL ZS_JUMP\n  .dw done\n"), std::string::npos) << r.text;
  // The flag is only remembered for #ifdef and leaves no trace in the output.
  EXPECT_EQ(r.text.find("TI85"), std::string::npos);
}

TEST(Bridge, ReportsWhatItCannotBridge) {
  TempDir dir;
  BridgeResult r = bridge("#include missing.h\n#ifdef X\n", {dir.path()});
  // Both faults are reported in one call, which shows that a missing file does not stop the
  // reading. The open #ifdef is noticed at the end and so carries the number of the last line, 2.
  ASSERT_EQ(r.errors.size(), 2u);
  EXPECT_EQ(r.errors[0].missing, "missing.h");
  EXPECT_EQ(r.errors[0].line, 1);
  EXPECT_NE(r.errors[1].message.find("#ifdef"), std::string::npos);
  EXPECT_EQ(r.errors[1].line, 2);
}

TEST(Bridge, ConditionalLinesByDefinedNames) {
  TempDir dir;
  BridgeResult r = bridge(
      "#define TI85-ZSHELL\n#ifndef GUARD\n#define GUARD\nA = 1\n#ifdef TI85-ZSHELL\nB = 2\n"
      "#else\nB = 3\n#include absent.h\n#endif\n#ifdef OTHER\nC = 4\n#endif\n#endif\n"
      "#ifndef GUARD\nD = 5\n#else\nE = 6\n#endif\n",
      {dir.path()});
  EXPECT_TRUE(r.errors.empty()) << r.errors[0].message;
  for (const char* kept : {"A = 1\n", "B = 2\n", "E = 6\n"})
    EXPECT_NE(r.text.find(kept), std::string::npos) << kept << r.text;
  for (const char* dropped : {"B = 3", "C = 4", "D = 5"})
    EXPECT_EQ(r.text.find(dropped), std::string::npos) << dropped << r.text;

  // Each text gives exactly one error: the first from the check at the end, the other two because
  // no condition is open.
  for (const char* unbalanced : {"#ifdef X\n", "#endif\n", "#else\n"})
    EXPECT_EQ(bridge(unbalanced, {dir.path()}).errors.size(), 1u) << unbalanced;
}

// Both directories hold an a.h, so A = 1 proves that the first one wins. c.h lies only in sub,
// beside b.h, and on no search directory itself, so it is found only through its includer's
// directory.
TEST(Bridge, SearchesInOrderAndNestedFilesBesideTheirIncluder) {
  TempDir first, second;
  std::filesystem::create_directory(second.path() / "sub");
  write_file(first.path() / "a.h", "A = 1\n");
  write_file(second.path() / "a.h", "A = 2\n");
  write_file(second.path() / "sub" / "b.h", "#include c.h\n");
  write_file(second.path() / "sub" / "c.h", "C = 3\n");
  BridgeResult r = bridge("#include a.h\n#include sub/b.h\n  NOP\n",
                          {first.path(), second.path()});
  EXPECT_TRUE(r.errors.empty()) << r.errors[0].message;
  EXPECT_NE(r.text.find("A = 1\n"), std::string::npos) << r.text;
  EXPECT_NE(r.text.find("C = 3\n"), std::string::npos) << r.text;
  // Every emitted line knows the line of the text it came from.
  ASSERT_EQ(r.source_lines.size(), static_cast<size_t>(std::count(r.text.begin(), r.text.end(), '\n')));
  EXPECT_EQ(r.source_lines.front(), 1);
  EXPECT_EQ(r.source_lines.back(), 3);
}

}  // namespace
}  // namespace kiv::as
