// Each trap gives its warning with the file and the line, and a compile that
// warns writes the same .asm lines and console lines as one without a
// diagnostics stream (where no check runs at all).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "compile.h"
#include "state.h"

namespace kiv {
namespace {

using Lines = std::vector<std::string>;

// What one compile leaves behind. The .asm lines and the console must not depend on the
// diagnostics; warning_count is the compiler's own count, kept beside the text so that the two can
// be compared.
struct Compiled {
  Lines asm_lines;
  std::string console;
  std::string diagnostics;
  int warning_count = 0;
};

// Runs one whole compile: header, source lines, finish, and only then are the results read. The
// case mode has to be set before the lines, which are read by it. When `diagnosed` is false the
// compiler gets a null stream, and the diagnostics returned are empty. The source name set here is
// the `game.kiv` in front of the expected warnings.
Compiled compile(Target target, std::string_view source, CaseMode mode,
                 std::string_view description, bool diagnosed) {
  LineSink lines;
  std::ostringstream console, diagnostics;
  Compilation c(profile_for(target), lines, console, diagnosed ? &diagnostics : nullptr);
  c.st.source_name = "game.kiv";
  c.header(description);
  c.st.case_mode = mode;
  c.lines(source);
  c.finish();
  return {lines.lines, console.str(), diagnostics.str(), c.st.warning_count};
}

// The warning lines of `source`, after checking that the warnings change
// neither the .asm nor the console and that each one is counted. The
// source is made a whole program: it returns at its end.
Lines warnings(std::string_view fragment, Target target = Target::TI85,
               CaseMode mode = CaseMode::Normal, std::string_view description = "game") {
  // The added return keeps the warning about a program that runs on past its last line out of
  // these tests. It is `ret` in the inverted mode, where small letters are assembly. A newline is
  // added only where the fragment lacks one, and blanks at the fragment's end stay, which rows
  // such as `x = ` depend on.
  const std::string source = std::string(fragment) +
                             (fragment.empty() || fragment.ends_with('\n') ? "" : "\n") +
                             (mode == CaseMode::Normal ? "  RET\n" : "  ret\n");
  // The same input goes through twice, with and without the stream: a check that altered what is
  // compiled would show as a difference in the .asm lines or the console.
  const Compiled with = compile(target, source, mode, description, true);
  const Compiled without = compile(target, source, mode, description, false);
  EXPECT_EQ(with.asm_lines, without.asm_lines);
  EXPECT_EQ(with.console, without.console);
  EXPECT_EQ(without.diagnostics, "");
  Lines found;
  std::istringstream in(with.diagnostics);
  // The notes after errors and warnings have tests of their own.
  for (std::string l; std::getline(in, l);)
    if (l.find(": note: ") == std::string::npos) found.push_back(l);
  // Notes are dropped and nothing else, so a warning that is printed but not counted, counted but
  // not printed, or spread over two lines fails here.
  EXPECT_EQ(with.warning_count, static_cast<int>(found.size()));
  return found;
}

// A program fragment and the exact warnings it must give, in order; an empty list means that it
// must give none.
struct Row {
  const char* source;
  Lines expected;
};

// Each row is a compile of its own, so line numbers begin at 1 again and a name declared in one
// row is unknown in the next.
void expect_rows(const std::vector<Row>& rows, Target target = Target::TI85,
                 CaseMode mode = CaseMode::Normal) {
  for (const Row& r : rows) {
    // Names the row in a failure, also in one raised inside warnings().
    SCOPED_TRACE(r.source);
    EXPECT_EQ(warnings(r.source, target, mode), r.expected);
  }
}

// The hint to add parentheses comes only when the leftover is an operator with an operand: `+ 1`
// gets it, `; set` and a lone `+` do not. The part in `x = (x + 1 + 2)` is checked by itself, as
// `x + 1 + 2`, which is why the warning speaks of `+` and not of `=`. The blank before `)` in `(x
// + )` matters: it is what leaves the last operand empty.
TEST(Warnings, IgnoredWordsAroundOperators) {
  expect_rows({
      {"byte x\nx = x + 1",
       {"game.kiv:2: warning: words after the last operand of `=` are ignored: `+ 1`; write the "
        "expression in parentheses: `x = (x + 1)`"}},
      {"byte x\nx = 5 ; set",
       {"game.kiv:2: warning: words after the last operand of `=` are ignored: `; set`"}},
      {"byte x\nx = (x + 1 + 2)",
       {"game.kiv:2: warning: words between `+` and its last operand `2` are ignored: `1 +`; "
        "each operator needs parentheses of its own"}},
      // No ")": the part is never translated, so the assignment reads "(x".
      {"byte x\nx = (x + ",
       {"game.kiv:2: warning: words after the last operand of `=` are ignored: `+`"}},
      {"byte x\nx = (x + )",
       {"game.kiv:2: warning: the last operand of `+` is empty: the statement ends in a blank"}},
      {"byte x\nx = ", {"game.kiv:2: warning: `=` lacks its operand after it"}},
  });
}

// By the time `while` is checked, its parenthesised part has been replaced by the word `byte`, so
// the warning names `byte` as the condition. The last row shows that pasted text may be several
// words, as in `GRAPH_MEM + 100`, as long as it holds no `;`.
TEST(Warnings, WordsAfterTheLastOperand) {
  expect_rows({
      {"byte k\nif k == 5\nendif",
       {"game.kiv:2: warning: words after the condition `k` of `if` are ignored: `== 5`; write "
        "the comparison in parentheses: `if (k == 5)`"}},
      {"byte k\nwhile (k < 3) k\nendwhile",
       {"game.kiv:2: warning: words after the condition `byte` of `while` are ignored: `k`"}},
      {"pt_on 1 2 3",
       {"game.kiv:1: warning: words after the last operand of `pt_on` are ignored: `3`"}},
      {"cls now", {"game.kiv:1: warning: words after `cls` are ignored: `now`"}},
      {"barray a 4 ; buffer",
       {"game.kiv:1: warning: words after the last operand of `barray` are ignored: `; buffer`"}},
      {"byte i\nfor i = 1 to 10 ; loop\nnext",
       {"game.kiv:2: warning: words after the last operand of `for` are ignored: `; loop`"}},
      {"byte i\nbyte j\nfor i = 1 to 3\nnext j",
       {"game.kiv:4: warning: `next j` closes the loop of `i`"}},
      {"pt_on 1", {"game.kiv:1: warning: `pt_on` lacks an operand"}},
      {"goto done ; out",
       {"game.kiv:1: warning: `goto` pastes `done ; out` into the code as written, `;` and "
        "all: a statement line takes no comment"}},
      {"var_loc GRAPH_MEM + 100\ngoto done", {}},
  });
}

// `byte` and `word` take the whole rest of the line as the name, so `two words` holds a blank,
// while `string` takes one word and leaves `10` as its next operand. A tab gets its own warning in
// place of the one about the name. In `((x + 1))` the inner part leaves the word `byte`, and the
// outer pair then reads as a `byte` declaration with no name.
TEST(Warnings, DeclaredNamesThatAreNoNames) {
  expect_rows({
      {"byte x ; column",
       {"game.kiv:1: warning: declared name `x ; column` is not a name: it holds `;` (a "
        "statement line takes no comment); use letters, digits and `_`"}},
      {"word two words",
       {"game.kiv:1: warning: declared name `two words` is not a name: it holds a blank; use "
        "letters, digits and `_`"}},
      {"byte x\ty",
       {"game.kiv:1: warning: a tab separates no words: `x\\ty` is read as one word; separate "
        "words with blanks"}},
      {"byte \"x\"",
       {"game.kiv:1: warning: declared name `\"x\"` is not a name: it holds a quote; use "
        "letters, digits and `_`"}},
      {"string s-1 10",
       {"game.kiv:1: warning: declared name `s-1` is not a name: it holds `-`; use letters, "
        "digits and `_`"}},
      {"byte Score",
       {"game.kiv:1: warning: declared name `Score` does not begin with a small letter: "
        "operands beginning with anything else are taken as numbers, registers or labels, never "
        "as this variable"}},
      {"byte x\nx = ((x + 1))",
       {"game.kiv:2: warning: `byte` declares a variable with an empty name (doubled "
        "parentheses such as `((a + b))` leave one)"}},
  });
}

// A line that reads as an instruction gets this one warning and no second one about an undeclared
// `a` or `b`. Whether a name is declared decides the doubtful cases: `inc a` warns by itself and
// is silent after `byte a`.
TEST(Warnings, Z80InSmallLetters) {
  // Builds the expected text for the normal case mode; the inverted rows below word their reason
  // differently and are written out in full.
  const auto z80 = [](int line, const char* instruction, const char* capitals) {
    return "game.kiv:" + std::to_string(line) + ": warning: `" + instruction +
           "` reads as a Z80 instruction, but a line beginning with a small letter is a "
           "statement: write the mnemonic in capitals (`" + capitals + "`)";
  };
  expect_rows({
      {"  ld a,(var_x)", {z80(1, "ld a,(var_x)", "LD a,(var_x)")}},
      {"inc a", {z80(1, "inc a", "INC a")}},
      {"dec hl", {z80(1, "dec hl", "DEC hl")}},
      {"sub b", {z80(1, "sub b", "SUB b")}},
      {"jp loop", {z80(1, "jp loop", "JP loop")}},
      {"ret", {z80(1, "ret", "RET")}},
      {"inc (hl)", {z80(1, "inc (hl)", "INC (hl)")}},
      // Declared, the name makes the line the statement it reads as.
      {"byte a\ninc a", {}},
      {"word hl\ndec hl", {}},
      {"byte count\ninc count", {}},
      {"byte ret\nret = 1", {}},
  });
  // The TI-83 has no inc: the line can only be the instruction, unless it
  // names a variable (then error 7 says enough).
  EXPECT_EQ(warnings("inc a", Target::TI83), Lines{z80(1, "inc a", "INC a")});
  // `arr` is declared, so the line is not taken for an instruction, although the target has no
  // such statement.
  EXPECT_EQ(warnings("barray arr 3\ninc arr[2]", Target::TI83), Lines{});
  // Inverted, small letters are assembly and capitals a statement; behind a
  // tab any line is a statement.
  expect_rows({{"ld a,b", {}},
               {"  inc a", {}},
               {"BYTE x\nINC x", {}},
               {"LD A,B",
                {"game.kiv:1: warning: `LD A,B` reads as a Z80 instruction, but a line beginning "
                 "with a capital is a statement in the inverted case mode: write the mnemonic in "
                 "small letters (`ld A,B`)"}},
               {"\tld a,b",
                {"game.kiv:1: warning: `ld a,b` reads as a Z80 instruction, but a line indented "
                 "with a tab is a statement in the inverted case mode: begin the line with its "
                 "small letter"}}},
              Target::TI85, CaseMode::Inverted);
}

// A label is one only when the line ends right after the colon. That makes even a single blank
// count, and the row `loop: ` reaches the compiler with its blank, since warnings() adds nothing
// but the newline. `Loop:` with a capital is an assembly line, where a comment is allowed.
TEST(Warnings, LabelsThatAreStatements) {
  expect_rows({
      {"loop:   ; a label",
       {"game.kiv:1: warning: the comment after `loop:` makes the line a statement, not a "
        "label: put the comment on a line of its own"}},
      {"loop: ",
       {"game.kiv:1: warning: `loop:` ends in a blank, so the line is a statement, not a "
        "label: remove the blank"}},
      {"loop: cls",
       {"game.kiv:1: warning: `loop:` is followed by `cls`, so the line is a statement, not a "
        "label: a label stands alone on its line"}},
      {"loop:\nLoop: ; assembly keeps its comment", {}},
  });
  // The same two spellings with their roles exchanged: here the capitals make the statement and
  // the small letters the assembly line.
  expect_rows({{"LOOP: ; x",
                {"game.kiv:1: warning: the comment after `LOOP:` makes the line a statement, "
                 "not a label: put the comment on a line of its own"}},
               {"loop: ; assembly", {}}},
              Target::TI85, CaseMode::Inverted);
}

TEST(Warnings, UndeclaredVariablesOnceAtTheirFirstUse) {
  expect_rows({
      {"x = 5\nx = 6\ny = x",
       {"game.kiv:1: warning: undeclared variable `x`", "game.kiv:3: warning: undeclared variable `y`"}},
      {"byte i\nbarray a 4\ni = a[j]\ni = *p\ni = m{i,k}",
       {"game.kiv:3: warning: undeclared variable `j`", "game.kiv:4: warning: undeclared variable `p`",
        "game.kiv:5: warning: undeclared variable `m`", "game.kiv:5: warning: undeclared variable `k`"}},
      {"byte i\ni = (readkey)\ni = K_EXIT\ni = 'A'\ni = MAX_X\ngoto over\nconstr t \"hi\"\ni = (length t)",
       {}},
  });
}

TEST(Warnings, BlocksStillOpenAtTheEnd) {
  expect_rows({
      {"byte k\nif (k == 1)\nwhile (k < 3)\nendwhile\nfor k = 1 to 3\nif k\nendif",
       {"game.kiv:2: warning: `if` is not closed: no `endif` before the end of the source",
        "game.kiv:5: warning: `for` is not closed: no `next` before the end of the source"}},
      {"byte k\nwhile (k < 3)\nif k\nendif",
       {"game.kiv:2: warning: `while` is not closed: no `endwhile` before the end of the source"}},
      // The block closed on line 3 is not the one left open.
      {"byte k\nif k\nendif\nif k",
       {"game.kiv:4: warning: `if` is not closed: no `endif` before the end of the source"}},
      // A word condition opens no block, so nothing is left open.
      {"word w\nif w", {}},
  });
}

// The tab joins `x` and `3` into one word, so `pt_on` is left with a single operand; the exact
// list also demands that no second warning about a missing operand follows.
TEST(Warnings, TabsInsideOperands) {
  expect_rows({
      {"byte x\nx\t= 5",
       {"game.kiv:2: warning: a tab separates no words: `x\\t=` is read as one word; separate "
        "words with blanks"}},
      {"byte x\npt_on x\t3",
       {"game.kiv:2: warning: a tab separates no words: `x\\t3` is read as one word; separate "
        "words with blanks"}},
      {"disp text 0 0 \"a\tb\"", {}},  // inside a quoted text a tab is a character
  });
}

TEST(Warnings, DispAndPointOperandsOfTheWrongKind) {
  const char* decl = "byte b\nword w\nstring s 10\nwarray wa 3\n";
  const auto rows = std::vector<Row>{
      {"pt_on w 3",
       {"game.kiv:5: warning: `w` is a word: `pt_on` takes a byte and uses only its low byte"}},
      {"pt_xor 300 *w",
       {"game.kiv:5: warning: `300` does not fit in a byte: `pt_xor` takes a byte",
        "game.kiv:5: warning: `*w` reads a word: `pt_xor` takes a byte, write `^w`"}},
      {"pt_off s wa",
       {"game.kiv:5: warning: `s` is a string or an array, not a number: `pt_off` takes a byte",
        "game.kiv:5: warning: `wa` is a string or an array, not a number: `pt_off` takes a byte"}},
      {"disp text w 0 b",
       {"game.kiv:5: warning: `w` is a word: `disp text` takes a byte and uses only its low byte",
        "game.kiv:5: warning: `b` is not a string: `disp text` shows a string variable or a "
        "quoted text"}},
      {"disp menu 0 0 TITLE",
       {"game.kiv:5: warning: `TITLE` is not a string: `disp menu` shows a string variable or "
        "a quoted text"}},
      {"disp hex s",
       {"game.kiv:5: warning: `s` is a string or an array, not a number: `disp hex` shows a "
        "number"}},
      {"disp deci \"5\"",
       {"game.kiv:5: warning: a quoted text is not a number: `disp deci` shows a number"}},
      {"disp TEXT 0 0 s",
       {"game.kiv:5: warning: `TEXT` is not a `disp` mode (text, menu, hex, deci, char_m, "
        "char_tx or char_tr), so nothing is shown"}},
      {"disp char_tx w", {}},  // reported as error 0 already
      {"disp char_tx s",
       {"game.kiv:5: warning: `s` is a string or an array, not a number: `disp char_tx` takes a "
        "byte"}},
      // What each mode does take.
      {"disp text b b[1] s\ndisp menu 1 2 \"hi\"\ndisp hex w\ndisp deci wa[b]\ndisp char_m "
       "'A'\npt_on (b + 1) MAX_Y\npt_on ^w 255\nperm_byte best 0\npt_on best 1",
       {}},
  };
  // Does the work of expect_rows with the declarations put in front; the trace shows the row's own
  // statement alone.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.source);
    EXPECT_EQ(warnings(std::string(decl) + r.source), r.expected);
  }
}

// A program that uses statements in their ordinary forms gives no warning
// on any target.
// On the TI-83 the point routine draws into the graph buffer, the default
// variable area, and a value kept in the program is lost with the copy the
// system runs.
TEST(Warnings, WhatTheTi83DoesToVariables) {
  const std::string buffer =
      "game.kiv:3: warning: `pt_on` draws into the graph buffer (PLOTSSCREEN), where the variables "
      "lie, and overwrites them there; put them in the 768-byte spare buffer at $8265 with "
      "`var_loc $8265` before the first declaration (line 2)";
  expect_rows(
      {
          {"cls\nbyte x\npt_on 1 2\npt_xor 1 2", {buffer}},
          {"var_loc $8265\nbyte x\npt_on 1 2", {}},
          {"byte x\nx = 1", {}},
          {"perm_byte p 1\np = 2\nperm_word q 1\nget_rand\nsave_rand\nsave_rand",
           {"game.kiv:1: warning: `perm_byte` keeps its value in the program, and the TI-83 runs a "
            "copy of the program made from its hex text: the value is lost when the program ends "
            "(it lasts while the program runs)",
            "game.kiv:3: warning: `perm_word` keeps its value in the program, and the TI-83 runs a "
            "copy of the program made from its hex text: the value is lost when the program ends "
            "(it lasts while the program runs)",
            "game.kiv:5: warning: `save_rand` keeps its value in the program, and the TI-83 runs a "
            "copy of the program made from its hex text: the value is lost when the program ends "
            "(it lasts while the program runs)"}},
      },
      Target::TI83);
  // The same drawing and the same kept value are harmless to report on: both warnings belong to
  // the TI-83, and the other targets must give none.
  for (Target t : {Target::TI85, Target::TI86, Target::TI82_ASH})
    EXPECT_EQ(warnings("byte x\npt_on 1 2\nperm_byte p 1\np = 2", t), Lines{});
}

// Guards against false warnings, so a new check must stay silent on these forms, which include
// nested parentheses, a `next` with and without its variable, a label in column one and assembly
// lines between statements.
TEST(Warnings, OrdinaryProgramGivesNone) {
  const char* program =
      "byte i\nbyte k\nword w\nstring name 8\nbarray ba 4\nbmatrix m 3 3\nperm_byte best 0\n"
      "constr title \"KIV\"\n"
      "cls\nk = 0\nw = 1000\nname = \"ada\"\n"
      "while ((k == K_EXIT) == 0)\n  k = (waitkey)\n  i = (transkey upper k)\n"
      "  if (i > 0)\n    disp char_tx i\n  endif\nendwhile\n"
      "for i = 1 to 10\n  ba[1] = (ba[1] + i)\n  m{1,2} = i\nnext i\n"
      "for w = 1000 downto 1\nnext\n"
      "w = (w * 2)\nk = (not k)\nk = ((k > 1) and (k < 9))\ndisp text 0 0 title\n"
      "disp text 1 2 name\ndisp deci w\nlocate_t 3 4\npt_on i k\nsend_byte (k + 1)\n"
      "i = (length name)\nconcatstr name title\nsub name title 1 2\nlda i\nsta k\nldhl w\n"
      "sthl w\ni = (first_byte w)\nvar_loc SAVESCREEN\nbyte far\n"
      "goto done\n  LD A,B\nloop:\n; a comment\ndone:\n  RET\n";
  for (Target t : kTargets) {
    SCOPED_TRACE(profile_for(t).program);
    // A fresh copy for each target, because the TI-83 case edits it: `var_loc $8265` moves the
    // variables out of the way of `pt_on`, and the `perm_byte` line is cut out. 17 is the length
    // of that line with its newline, and `best` is used nowhere else, so removing it leaves no
    // undeclared name. If the line were reworded, find would fail and replace would throw.
    std::string source = program;
    // What the TI-83 would lose has its own warnings (WhatTheTi83DoesToVariables).
    if (t == Target::TI83)
      source = "var_loc $8265\n" + source.replace(source.find("perm_byte best 0\n"), 17, "");
    EXPECT_EQ(warnings(source, t), Lines{});
  }
}

// Calls compile directly, since this warning comes from the header and carries no file name or
// line. The empty source has no code line, so there is no warning about a missing return and the
// count is that of the description alone.
TEST(Description, ADoubleQuoteBecomesASingleQuoteWithAWarning) {
  const Compiled c = compile(Target::TI85, "", CaseMode::Normal, "Say \"hi\"", true);
  // The index is the description's place in the TI-85 header, so a header line added before it
  // moves this test's target.
  EXPECT_EQ(c.asm_lines[8], "  .db \"Say 'hi'\",0");
  EXPECT_EQ(c.diagnostics,
            "kiv85: warning: the description's `\"` would end its text in the header's .db "
            "line; it is written as `'`\n");
  EXPECT_EQ(c.warning_count, 1);
  // A single quote is left as it is and needs no warning.
  EXPECT_EQ(compile(Target::TI85, "", CaseMode::Normal, "it's", true).diagnostics, "");
  // Without a description line nothing is written, so nothing is said.
  EXPECT_EQ(compile(Target::TI83, "", CaseMode::Normal, "Say \"hi\"", true).diagnostics, "");
}

}  // namespace
}  // namespace kiv
