/*
 * Checks the Z80 lines and data lines that string constants, copies, length, concatstr and sub
 * produce, by comparing them whole with expected lists. Changing an instruction, its order or a
 * label number in the translators therefore fails a test here. One session lives through a test,
 * so label counters, constants and declarations carry over from statement to statement; tests that
 * loop over cases set the counters back or open a new session.
 */
#include "vars/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util.h"

namespace kiv {
namespace {

using testing::cat;
using testing::Lines;

// Follows each load of a constant's label on the fixture's target. DE has to survive it, because a
// copy already holds the destination there when the source's label is relocated.
const Lines kRelocate = {"  PUSH DE", "  LD DE,(PROGRAM_ADDR)", "  ADD HL,DE", "  POP DE"};

// One compilation: declarations first, then the lines of one statement.
using Strings = testing::SessionTest;

// The opening quote sits at index 0, so the 21st character is at index 21 and the line breaks
// after it whenever anything follows, even just the closing quote. That is why a text of exactly
// 21 characters still gets a second, empty piece, which carries the terminating zero.
TEST_F(Strings, ConstantsSplitAfterEvery21Characters) {
  const std::string t21(21, 'a'), t22 = t21 + "b", t43 = t21 + t21 + "c";
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {"  .db \"\",0"}},
      {"Hi", {"  .db \"Hi\",0"}},
      {"a b ( c", {"  .db \"a b ( c\",0"}},
      {t21, {"  .db \"" + t21 + "\"", "  .db \"\",0"}},
      {t22, {"  .db \"" + t21 + "\"", "  .db \"b\",0"}},
      {t43, {"  .db \"" + t21 + "\"", "  .db \"" + t21 + "\"", "  .db \"c\",0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Constants and their numbers pile up in a session, so each case needs its own to get STR0 and
    // only its own data lines.
    testing::Session fresh(Target::TI85);
    EXPECT_EQ(string_constant(fresh.st, "\"" + c.text + "\""), "STR0");
    EXPECT_EQ(fresh.data(), cat({{"STR0:"}, c.lines}));
    EXPECT_EQ(fresh.st.string_counter, 1);
    const VarEntry* e = fresh.st.vars.find("STR0");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, ValueKind::Byte);
    EXPECT_TRUE(e->type.is(VarType::Shape::StringConstant));
  }
}

TEST_F(Strings, QuotedTextsNumberedFromTheRightAndNamedByConstr) {
  // Naming constants is pure data: no code lines come out. The rightmost text is taken first, so
  // "right" becomes STR0 although it is written second.
  EXPECT_EQ(code("constr pair \"left\" \"right\""), Lines{});
  EXPECT_EQ(st.data.lines, (Lines{"STR0:", "  .db \"right\",0", "STR1:", "  .db \"left\",0",
                                  "pair  =  STR1 STR0"}));
  EXPECT_EQ(code("constr title STR0"), Lines{});
  EXPECT_EQ(st.data.lines.back(), "title  =  STR0");
  EXPECT_EQ(st.offset, 0);
  // A label can be loaded twice, so the start is fetched again after the scan. For "right" the
  // scan ends 6 past the start; the subtraction gives 6 and DEC HL makes it 5. OR A clears the
  // carry that SBC would otherwise take off as well.
  EXPECT_EQ(code("length title"), cat({{"  LD HL,title"},
                                       kRelocate,
                                       {"  LD BC,$FFFF", "  LD A,0", "  CPIR", "  PUSH HL"},
                                       {"  LD HL,title"},
                                       kRelocate,
                                       {"  LD D,H", "  LD E,L", "  POP HL", "  OR A", "  SBC HL,DE",
                                        "  DEC HL", "  PUSH HL"}}));
  EXPECT_EQ(console(), "");
}

// LDI moves a byte before anything is tested, then the next byte is looked at. The loop ends
// without copying the zero, so the last line stores it from A.
const Lines kLoopFromNonempty = {"sys_loop0:",        "  LDI",      "  LD A,(HL)", "  CP 0",
                                 "  JR NZ,sys_loop0", "  LD (DE),A"};
// A takes the byte before LDI advances HL, and LDI leaves A alone, so the test is on the byte just
// copied. The zero is thus already written when the loop ends.
const Lines kLoopTestingEachByte = {"sys_loop0:", "  LD A,(HL)", "  LDI", "  CP 0",
                                    "  JR NZ,sys_loop0"};
const Lines kIntoS = {"  LD HL,var_s", "  LD D,H", "  LD E,L"};

// A copy from a constant of at least one character keeps the plain loop;
// any source that may be empty tests each byte before copying on.
TEST_F(Strings, CopyLoopStopsAtAnEmptySourcesZero) {
  // The two quoted texts here use up STR0 and STR1, hence the counter is put back to 2 for each
  // case. The name alias leads through hi to STR0, so it counts as nonempty too.
  declare("string s 10\nstring t 10\nconstr hi \"Hi\"\nconstr none \"\"\nconstr alias hi");
  const struct {
    const char* statement;
    Lines source;
    Lines loop;
  } cases[] = {
      {"s = \"Hello\"", cat({{"  LD HL,STR2"}, kRelocate}), kLoopFromNonempty},
      {"s = hi", cat({{"  LD HL,hi"}, kRelocate}), kLoopFromNonempty},
      {"s = alias", cat({{"  LD HL,alias"}, kRelocate}), kLoopFromNonempty},
      {"s = \"\"", cat({{"  LD HL,STR2"}, kRelocate}), kLoopTestingEachByte},
      {"s = none", cat({{"  LD HL,none"}, kRelocate}), kLoopTestingEachByte},
      {"s = t", {"  LD HL,var_t"}, kLoopTestingEachByte},
      {"s = word", {"  POP HL"}, kLoopTestingEachByte},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    st.loop_label = 0;
    st.string_counter = 2;
    EXPECT_EQ(code(c.statement), cat({kIntoS, c.source, c.loop}));
    EXPECT_EQ(st.loop_label, 1);
  }
  EXPECT_EQ(console(), "");
}

TEST(StringsOnTheOsTargets, ConstantsNeedNoRelocation) {
  for (Target t : testing::kSystems) {
    auto r = testing::translate(t, "string s 4\ns = \"ab\"");
    // Only the statement's own lines are left to compare.
    r.code.erase(r.code.begin());  // the equate of s
    EXPECT_EQ(r.code, cat({kIntoS, {"  LD HL,STR0"}, kLoopFromNonempty})) << profile_for(t).program;
  }
}

TEST_F(Strings, ConcatstrTakesTheNextSharedLoopLabel) {
  declare("string s 10\nstring t 10");
  st.loop_label = 4;  // as if for loops and waitkeys had taken 0 to 3
  // DEC HL steps back from past the zero onto it, so the appended text overwrites it. The PUSH and
  // POP pair is the hand-over to the shared string copy, which takes its destination as a stacked
  // word.
  EXPECT_EQ(code("concatstr s t"),
            (Lines{"  LD HL,var_s", "  LD BC,$FFFF", "  LD A,0", "  CPIR", "  DEC HL", "  PUSH HL",
                   "  POP HL", "  LD D,H", "  LD E,L", "  LD HL,var_t", "sys_loop4:", "  LD A,(HL)",
                   "  LDI", "  CP 0", "  JR NZ,sys_loop4"}));
  // This copy uses label 5, which leaves the counter at 6.
  EXPECT_EQ(code("concatstr s \"x\"").back(), "  LD (DE),A");
  EXPECT_EQ(st.loop_label, 6);
}

TEST_F(Strings, LengthOfAStackedAddressPopsItOnce) {
  // DE can hold the start throughout, since CPIR changes only HL, BC and the flags.
  EXPECT_EQ(code("length word"),
            (Lines{"  POP HL", "  LD D,H", "  LD E,L", "  LD BC,$FFFF", "  LD A,0", "  CPIR",
                   "  OR A", "  SBC HL,DE", "  DEC HL", "  PUSH HL"}));
  declare("string s 5");
  EXPECT_EQ(code("length s"),
            (Lines{"  LD HL,var_s", "  LD BC,$FFFF", "  LD A,0", "  CPIR", "  PUSH HL",
                   "  LD HL,var_s", "  LD D,H", "  LD E,L", "  POP HL", "  OR A", "  SBC HL,DE",
                   "  DEC HL", "  PUSH HL"}));
}

// The count reaches BC as loaded: up to three characters through A (low
// byte only), longer words whole. LDIR with BC = 0 would move 64K bytes.
TEST_F(Strings, SubSkipsTheBlockCopyForACountOfZero) {
  declare("string s 10\nstring t 10\nbyte n\nword k");
  // The start address, t + 2, is pushed because loading the count and the destination both
  // overwrite HL.
  const Lines head = {"  LD HL,var_t", "  LD D,H", "  LD E,L",    "  LD A,2",
                      "  LD H,0",      "  LD L,A", "  ADD HL,DE", "  PUSH HL"};
  const Lines into_bc = {"  LD B,H", "  LD C,L", "  LD HL,var_s",
                         "  LD D,H", "  LD E,L", "  POP HL"};
  const Lines plain = {"  LDIR", "  LD A,0", "  LD (DE),A"};
  const Lines guarded = {"  LD A,B",   "  OR C",   "  JR Z,sys_subskip0", "  LDIR",
                         "sys_subskip0:", "  LD A,0", "  LD (DE),A"};
  // The guard is left out only for decimal constants known to arrive as nonzero. 256 is loaded
  // whole as a word, so its zero low byte does no harm; 65536 lies outside 1 to 65535 and is
  // guarded, as are $10 and the variables.
  const struct {
    const char* count;
    Lines load;
    const Lines& copy;
  } cases[] = {
      {"3", {"  LD A,3", "  LD H,0", "  LD L,A"}, plain},
      {"255", {"  LD A,255", "  LD H,0", "  LD L,A"}, plain},
      {"1000", {"  LD HL,1000"}, plain},
      {"65535", {"  LD HL,65535"}, plain},
      {"0", {"  LD A,0", "  LD H,0", "  LD L,A"}, guarded},
      {"256", {"  LD HL,256"}, plain},
      {"65536", {"  LD HL,65536"}, guarded},
      {"$10", {"  LD A,$10", "  LD H,0", "  LD L,A"}, guarded},
      {"n", {"  LD A,(var_n)", "  LD H,0", "  LD L,A"}, guarded},
      {"k", {"  LD HL,(var_k)"}, guarded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    st.control.sub_skip_counter = 0;
    EXPECT_EQ(code(std::string("sub s t 2 ") + c.count), cat({head, c.load, into_bc, c.copy}));
  }
  EXPECT_EQ(console(), "");
}

// Stacked values lie destination first, then source, start and count; the
// start address must not be pushed over a count or destination still below.
TEST_F(Strings, SubTakesStackedCountAndDestinationFromUnderTheStart) {
  declare("string s 10\nstring t 10");
  // No PUSH HL at the end, unlike a sub whose count is not on the stack: the start address is
  // swapped with a stacked value instead.
  const Lines head = {"  LD HL,var_t", "  LD D,H", "  LD E,L", "  LD A,2",
                      "  LD H,0",      "  LD L,A", "  ADD HL,DE"};
  const Lines guarded = {"  LD A,B",   "  OR C",   "  JR Z,sys_subskip0", "  LDIR",
                         "sys_subskip0:", "  LD A,0", "  LD (DE),A"};
  st.control.sub_skip_counter = 0;
  // EX (SP),HL brings the count into HL and leaves the start in its place for the final POP HL. H
  // is cleared because only the low half of a pushed byte's slot counts.
  EXPECT_EQ(code("sub s t 2 byte"),
            cat({head, {"  EX (SP),HL", "  LD H,0", "  LD B,H", "  LD C,L", "  LD HL,var_s",
                        "  LD D,H", "  LD E,L", "  POP HL"},
                 guarded}));
  st.control.sub_skip_counter = 0;
  // The first swap leaves the start on the stack and the destination in HL, which moves on to DE.
  // POP HL then uncovers the count, and the second swap trades it for the start, so both pushed
  // values are used up by the end.
  EXPECT_EQ(code("sub word t 2 word"),
            cat({head, {"  EX (SP),HL", "  EX DE,HL", "  POP HL", "  EX (SP),HL", "  LD B,H",
                        "  LD C,L", "  POP HL"},
                 guarded}));
}

}  // namespace
}  // namespace kiv
