/*
 * Translates programs that need the multiplication routine several times and compares the whole
 * data section with a single copy of it, so a second copy would fail the test.
 */
#include "expr/mulemw.h"

#include <gtest/gtest.h>

#include "test_util.h"

namespace kiv {
namespace {

using testing::Lines;

// "*" and matrix elements share one copy of the multiplication routine.
TEST(Mulemw, OneCopyWhicheverNeedsItFirst) {
  const Lines kRoutine = {
      "sys_mulemw:", "  LD C,L",    "  LD B,H", "  LD HL,0000",      "  LD A,15",
      "sys_MLP:",    "  SLA E",     "  RL D",   "  JR NC, sys_MLP1", "  ADD HL,BC",
      "sys_MLP1:",   "  ADD HL,HL", "  DEC A",  "  JR NZ, sys_MLP",  "  OR D",
      "  RET P",     "  ADD HL,BC", "  RET"};
  // The first source reaches the routine through "*", the second through a matrix element.
  for (const char* source :
       {"word p\nbmatrix m 3 4\np = (p * 2)\nx = m{1,2}\nx = m{0,0}\np = (p * p)",
        "word p\nbmatrix m 3 4\nx = m{1,2}\np = (p * 2)\nx = m{0,0}"}) {
    SCOPED_TRACE(source);
    const auto r = testing::translate(Target::TI85, source);
    EXPECT_EQ(r.data, kRoutine);
    EXPECT_EQ(r.console, "");
  }
}

}  // namespace
}  // namespace kiv
