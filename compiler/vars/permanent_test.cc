/*
 * Translates small programs with permanent variables and compares the emitted code and data line
 * by line. The declaration must yield a labelled cell in the data and code that stores the cell's
 * address in a pointer variable. Later reads and writes then go through that pointer, so the exact
 * order of registers and calls is part of what is checked.
 */
#include "vars/permanent.h"

#include <gtest/gtest.h>

#include "test_util.h"

namespace kiv {
namespace {

using testing::Lines;
using testing::translate;

TEST(Permanent, DeclarationOnShellsRelocatesTheCell) {
  for (Target t : testing::kShells) {
    auto r = translate(t, "perm_word hi 5\nbyte z");
    // The pointer takes two bytes of variable space, so z lands at offset 2.
    EXPECT_EQ(r.code, (Lines{"var_hi  =  GRAPH_MEM + 0", "  LD HL,Perm_hi",
                             "  LD DE,(PROGRAM_ADDR)", "  ADD HL,DE", "  LD (var_hi),HL",
                             "var_z  =  GRAPH_MEM + 2"}));
    EXPECT_EQ(r.data, (Lines{"Perm_hi:", "  .dw 5"}));
    EXPECT_EQ(r.console, "");
  }
}

// These targets use the label's address as it stands, without adding PROGRAM_ADDR.
TEST(Permanent, DeclarationOnTi83Ti86) {
  for (Target t : testing::kSystems) {
    auto r = translate(t, "perm_word hi 5");
    EXPECT_EQ(r.code, (Lines{"var_hi  =  PLOTSSCREEN + 0", "  LD HL,Perm_hi",
                             "  LD (var_hi),HL"}));
    EXPECT_EQ(r.data, (Lines{"Perm_hi:", "  .dw 5"}));
  }
}

// The declaration skips its first word unread, so both spellings must give identical output.
TEST(Permanent, PermByteIsTheSameWordCell) {
  for (Target t : {Target::TI85, Target::TI83}) {
    auto word = translate(t, "perm_word hi 5\nword w\nw = hi");
    auto byte = translate(t, "perm_byte hi 5\nword w\nw = hi");
    EXPECT_EQ(byte.code, word.code);
    EXPECT_EQ(byte.data, word.data);
  }
  // Everything after the name is pasted into .dw, blanks included.
  EXPECT_EQ(translate(Target::TI85, "perm_word hi $10 + 2").data,
            (Lines{"Perm_hi:", "  .dw $10 + 2"}));
}

TEST(Permanent, UsesGoThroughThePointer) {
  const auto shell = translate(Target::TI85, "perm_word hi 5\nword w\nbyte x\n"
                                             "w = hi\nhi = w\ninc hi\nx = hi\nlda hi")
                         .code;
  // Seven lines are skipped: three equates and the four that fill the pointer. In a store the
  // value waits in DE, low byte in D, across the call that fetches the pointer, so that routine
  // must keep DE.
  EXPECT_EQ(Lines(shell.begin() + 7, shell.end()),
            (Lines{"  LD HL,(var_hi)", "  CALL LD_HL_MHL", "  LD (var_w),HL",
                   "  LD HL,(var_w)", "  LD E,H", "  LD D,L", "  LD HL,var_hi", "  CALL LD_HL_MHL",
                   "  LD (HL),D", "  INC HL", "  LD (HL),E",
                   "  LD HL,(var_hi)", "  CALL LD_HL_MHL", "  INC HL", "  LD E,H", "  LD D,L",
                   "  LD HL,var_hi", "  CALL LD_HL_MHL", "  LD (HL),D", "  INC HL", "  LD (HL),E",
                   "  LD HL,(var_hi)", "  CALL LD_HL_MHL", "  LD A,L", "  LD (var_x),A",
                   "  PUSH HL", "  LD HL,(var_hi)", "  LD A,(HL)", "  POP HL"}));

  const auto os = translate(Target::TI83, "perm_word hi 5\nword w\nw = hi\nhi = w").code;
  // Four lines are skipped here, as the fill is two lines shorter and x is not declared.
  EXPECT_EQ(Lines(os.begin() + 4, os.end()),
            (Lines{"  LD HL,(var_hi)", "  CALL SYS_LDHLIND", "  LD (var_w),HL",
                   "  LD HL,(var_w)", "  LD E,H", "  LD D,L", "  LD HL,var_hi",
                   "  CALL SYS_LDHLIND", "  LD (HL),D", "  INC HL", "  LD (HL),E"}));
}

}  // namespace
}  // namespace kiv
