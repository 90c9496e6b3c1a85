#include "runtime/text_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "test_util.h"

namespace kiv {
namespace {

using testing::ErrorCase;
using testing::expect_code;
using testing::expect_refused;
using testing::LineCase;
using testing::Lines;
using testing::translate;

TEST(TextOutput, CursorLinesPerProfile) {
  const LineCase cases[] = {
      {Target::TI85, "locate_t 3 4 ignored",
       {"  LD A,3", "  LD D,A", "  LD A,4", "  LD H,D", "  LD L,A", "  LD (CURSOR_ROW),HL"}},
      {Target::TI82_OSHELL, "locate_t 3 4",
       {"  LD A,3", "  LD H,A", "  LD A,4", "  LD L,A", "  LD (CURSOR_ROW),HL"}},
      {Target::TI86, "locate_t 3 4",
       {"  LD A,3", "  LD H,A", "  LD A,4", "  LD L,A", "  LD (CURROW),HL"}},
      {Target::TI85, "locate_m 10 20",
       {"  LD A,10", "  LD D,A", "  LD A,20", "  LD L,D", "  LD H,A", "  LD (CURSOR_X),HL"}},
      // The TI-82 locate_m puts its first operand in the vertical byte.
      {Target::TI82_ASH, "locate_m 10 20",
       {"  LD A,10", "  LD H,A", "  LD A,20", "  LD L,A", "  LD (CURSOR_X),HL"}},
      {Target::TI83, "locate_m 10 20 x",
       {"  LD A,10", "  LD L,A", "  LD A,20", "  LD H,A", "  LD (PENCOL),HL"}},
  };
  for (const LineCase& c : cases) expect_code(c);
}

TEST(TextOutput, DispTextAndMenu) {
  const LineCase cases[] = {
      {Target::TI85, "string s 9\ndisp text 1 2 s",
       {"var_s  =  GRAPH_MEM + 0", "  LD A,1", "  LD D,A", "  LD A,2", "  LD H,D", "  LD L,A",
        "  LD (CURSOR_ROW),HL", "  LD HL,var_s", "  ROM_CALL(D_ZT_STR)"}},
      {Target::TI82_OSHELL, "string s 9\ndisp menu 10 20 s",
       {"var_s  =  GRAPH_MEM + 0", "  LD A,10", "  LD L,A", "  LD A,20", "  LD H,A",
        "  LD (CURSOR_X),HL", "  LD HL,var_s", "  ROM_CALL(D_ZM_STR)"}},
      {Target::TI83, "string s 9\ndisp text 1 2 s",
       {"var_s  =  PLOTSSCREEN + 0", "  LD A,1", "  LD H,A", "  LD A,2", "  LD L,A",
        "  LD (CURROW),HL", "  LD HL,var_s", "  CALL SYS_PUTS"}},
      // Only the first word of the rest is the string operand.
      {Target::TI86, "string s 9\ndisp menu 10 20 s and more",
       {"var_s  =  PLOTSSCREEN + 0", "  LD A,10", "  LD L,A", "  LD A,20", "  LD H,A",
        "  LD (PENCOL),HL", "  LD HL,var_s", "  CALL SYS_VPUTS"}},
  };
  for (const LineCase& c : cases) expect_code(c);
}

// Quoted texts become STR labels from the right; the first one after the
// position operands is shown, relocated under the shells.
TEST(TextOutput, DispTextShowsFirstStringConstant) {
  const LineCase cases[] = {
      {Target::TI85, "disp text 0 0 \"HI\" \"X\"",
       {"  LD A,0", "  LD D,A", "  LD A,0", "  LD H,D", "  LD L,A", "  LD (CURSOR_ROW),HL",
        "  LD HL,STR1", "  PUSH DE", "  LD DE,(PROGRAM_ADDR)", "  ADD HL,DE", "  POP DE",
        "  ROM_CALL(D_ZT_STR)"}},
      {Target::TI83, "disp menu 0 0 \"HI\" \"X\"",
       {"  LD A,0", "  LD L,A", "  LD A,0", "  LD H,A", "  LD (PENCOL),HL", "  LD HL,STR1",
        "  CALL SYS_VPUTS"}},
  };
  for (const LineCase& c : cases) expect_code(c);
}

// Where the second operand's load goes through HL, the first operand waits in
// D; the listed lines stay where it cannot.
TEST(TextOutput, CursorFirstOperandSurvivesSecondLoadThroughHL) {
  const LineCase cases[] = {
      {Target::TI82_OSHELL, "locate_t 3 (readkey)",
       {"  CALL GET_KEY", "  LD L,A", "  PUSH HL", "  LD A,3", "  LD D,A", "  POP HL", "  ld A,L",
        "  LD H,D", "  LD L,A", "  LD (CURSOR_ROW),HL"}},
      {Target::TI83, "word p\nlocate_m 7 ^p",
       {"var_p  =  PLOTSSCREEN + 0", "  LD A,7", "  LD D,A", "  LD HL,(var_p)", "  LD A,(HL)",
        "  LD H,0", "  LD L,A", "  LD L,D", "  LD H,A", "  LD (PENCOL),HL"}},
      {Target::TI82_ASH, "locate_m (readkey) (readkey)",
       {"  CALL GET_KEY", "  LD L,A", "  PUSH HL", "  CALL GET_KEY", "  LD L,A", "  PUSH HL",
        "  POP HL", "  ld A,L", "  LD D,A", "  POP HL", "  ld A,L", "  LD H,D", "  LD L,A",
        "  LD (CURSOR_X),HL"}},
      // The TI-85 lines park in D anyway and stay as they are.
      {Target::TI85, "locate_t 3 (readkey)",
       {"  CALL GET_KEY", "  LD L,A", "  PUSH HL", "  LD A,3", "  LD D,A", "  POP HL", "  ld A,L",
        "  LD H,D", "  LD L,A", "  LD (CURSOR_ROW),HL"}},
  };
  for (const LineCase& c : cases) expect_code(c);
}

// An element load saves and restores HL, even with a stacked index, so the
// listed lines stay.
TEST(TextOutput, ElementSecondOperandKeepsListedLines) {
  for (const char* source : {"barray a 4\nlocate_t 1 a[2]", "barray a 4\nlocate_t 1 a[(readkey)]"}) {
    SCOPED_TRACE(source);
    const auto t = translate(Target::TI86, source);
    const Lines expected_tail = {"  LD L,A", "  LD (CURROW),HL"};
    ASSERT_GE(t.code.size(), 6u);
    const auto first = std::find(t.code.begin(), t.code.end(), "  LD A,1");
    ASSERT_NE(first, t.code.end());
    EXPECT_EQ(*(first + 1), "  LD H,A");
    EXPECT_EQ(Lines(t.code.end() - 2, t.code.end()), expected_tail);
  }
}

TEST(TextOutput, NumberAndCharacterModes) {
  const LineCase cases[] = {
      {Target::TI85, "disp deci 5", {"  LD A,5", "  LD H,0", "  LD L,A", "  ROM_CALL(D_HL_DECI)"}},
      {Target::TI83, "disp deci 1000", {"  LD HL,1000", "  CALL SYS_DISPHL"}},
      {Target::TI82_ASH, "disp char_m 'A'", {"  LD A,'A'", "  ROM_CALL(M_CHARPUT)"}},
      {Target::TI85, "disp char_tx 65", {"  LD A,65", "  ROM_CALL(TX_CHARPUT)"}},
      {Target::TI85, "disp char_tr 65", {"  LD A,65", "  ROM_CALL(TR_CHARPUT)"}},
      {Target::TI86, "disp char_m 65", {"  LD A,65", "  CALL SYS_VPUTMAP"}},
      {Target::TI83, "disp char_tx 65", {"  LD A,65", "  CALL SYS_PUTC"}},
      {Target::TI86, "disp char_tr 65", {"  LD A,65", "  CALL SYS_PUTMAP"}},
      // Modes are compared as written.
      {Target::TI85, "disp TEXT 1 2 s", {}},
  };
  for (const LineCase& c : cases) expect_code(c);
}

TEST(TextOutput, HexShowsTwoOrFourDigitsAndAppendsRoutineOnce) {
  const auto t = translate(Target::TI85, "word w\ndisp hex w\ndisp hex 171");
  EXPECT_EQ(t.code, (Lines{"var_w  =  GRAPH_MEM + 0", "  LD HL,(var_w)", " LD A,H",
                           "  CALL_(sys_disp_hex);", " LD A,L", "  CALL_(sys_disp_hex);",
                           "  LD A,171", "  CALL_(sys_disp_hex);"}));
  EXPECT_EQ(std::count(t.data.begin(), t.data.end(), "sys_disp_hex:"), 1);
  EXPECT_EQ(t.data, translate(Target::TI85, "disp hex 1").data);

  const auto os = translate(Target::TI83, "disp hex 171");
  EXPECT_EQ(os.code, (Lines{"  LD A,171", "  CALL sys_disp_hex"}));
}

// The routine's lines on each target are pinned by the golden corpus
// (tests/golden) and run on each by the e2e tests (text_run_test.cc).

TEST(TextOutput, Errors) {
  const ErrorCase cases[] = {
      {"word w\ndisp char_tx w", "line 2, Error#0 - General failure.\n"},
      {"x = (disp hex 5)", "line 1, Error#5 - Instruction must be top statement.\n"},
  };
  for (const ErrorCase& c : cases) expect_refused(c, {"CHARPUT", "sys_disp_hex"});
}

}  // namespace
}  // namespace kiv
