/*
 * Translates short programs with the point, sprite and circle statements and compares the code,
 * the appended data and the console text with what each target should give. Expected data comes
 * from the block functions themselves, so the tests fix which routines are appended, how often and
 * in what order, rather than every instruction in them. Where an operand's load is not the point,
 * it is taken from a separate lda or ldhl translation through code_after, and the test pins the
 * register moves around it.
 */
#include "runtime/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/circle_block.h"
#include "runtime/pixel_blocks.h"
#include "runtime/sprite_block.h"
#include "runtime/system_sprite_block.h"
#include "test_util.h"

namespace kiv {
namespace {

using testing::cat;
using testing::kShells;
using testing::kSystems;
using testing::Lines;
using testing::translate;

Lines lines_of(std::span<const std::string_view> block) { return Lines(block.begin(), block.end()); }

// The code a statement writes after some declarations, without theirs.
Lines code_after(Target t, const std::string& declarations, const std::string& statement) {
  // The declarations are translated alone to learn how many lines they write, and that many are
  // cut from the front of the joint result. This relies on them writing the same lines in both
  // runs.
  const Lines before = translate(t, declarations).code;
  Lines all = translate(t, declarations + "\n" + statement).code;
  all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(before.size()));
  return all;
}

struct PointCase {
  const char* statement;
  const char* shell_call;
  const char* select_line;
  std::span<const std::string_view> (*block)();  // the shells' routine it appends
};

// The shell calls end in ';' because point adds it after the profile's call; the system call gets
// none.
const PointCase kPointCases[] = {
    {"pt_on 5 6", "  CALL_(sys_PutPixel);", "  LD D,1", put_pixel_block},
    {"pt_off 5 6", "  CALL_(sys_DelPixel);", "  LD D,0", del_pixel_block},
    {"pt_xor 5 6", "  CALL_(sys_XorPixel);", "  LD D,2", xor_pixel_block},
};

TEST(GraphicsPoint, ShellsCallTheirPixelRoutineAndAppendItOnce) {
  for (Target t : kShells)
    for (const PointCase& c : kPointCases) {
      // Two uses must double the code but leave one copy of the routine in the data, which is what
      // append_once with the mode's flag provides.
      const std::string twice = std::string(c.statement) + "\n" + c.statement;
      auto r = translate(t, twice);
      const Lines one = {"  LD A,5", "  LD B,A", "  LD A,6", "  LD C,A", c.shell_call};
      EXPECT_EQ(r.code, cat({one, one})) << c.statement;
      EXPECT_EQ(r.data, lines_of(c.block())) << c.statement;
      EXPECT_EQ(r.console, "");
    }
}

TEST(GraphicsPoint, SystemsCallThePointRoutineWithoutABlock) {
  for (Target t : kSystems)
    for (const PointCase& c : kPointCases) {
      auto r = translate(t, c.statement);
      // The line that selects the operation in D comes after both coordinates, because D may hold
      // x while y loads.
      EXPECT_EQ(r.code, (Lines{"  LD A,5", "  LD B,A", "  LD A,6", "  LD C,A", c.select_line,
                               "  CALL sys_Ipoint"}))
          << c.statement;
      EXPECT_TRUE(r.data.empty());
    }
}

TEST(GraphicsPoint, InsideParenthesesIsRejectedOnEveryTarget) {
  for (Target t : {Target::TI85, Target::TI82_ASH, Target::TI83, Target::TI86})
    for (const char* s : {"lda (pt_on 1 2)", "lda (pt_off 1 2)", "lda (pt_xor 1 2)"}) {
      auto r = translate(t, s);
      // point reports the error and returns before it appends a routine or loads an operand, so
      // the data must stay empty.
      EXPECT_EQ(r.console, "line 1, Error#5 - Instruction must be top statement.\n") << s;
      EXPECT_TRUE(r.data.empty()) << s;
      for (const std::string& l : r.code) EXPECT_EQ(l.find("Pixel"), std::string::npos) << l;
    }
}

// A matrix element (even as an index or a pointer's address) loads through
// sys_mulemw, which changes BC: x must not sit in B while y loads.
TEST(GraphicsPoint, MatrixElementSecondOperandKeepsXInD) {
  const std::string decl = "bmatrix m 3 4\nbarray a 5\nwmatrix w 2 2";
  struct Case {
    const char* y;
    bool parked;
  };
  // parked tells whether loading y changes BC. The capital M{1,2} is expected not to park,
  // although m{1,2} does.
  const Case cases[] = {{"m{1,2}", true},    {"^w{0,1}", true}, {"a[m{0,1}]", true},
                        {"a[3]", false},     {"byte", false},   {"M{1,2}", false}};
  for (Target t : {Target::TI85, Target::TI83}) {
    const Lines call = t == Target::TI85 ? Lines{"  CALL_(sys_PutPixel);"}
                                         : Lines{"  LD D,1", "  CALL sys_Ipoint"};
    for (const Case& c : cases) {
      const Lines y = code_after(t, decl, std::string("lda ") + c.y);
      // Parked, x waits in D and reaches B only after y is in C; otherwise it goes straight to B.
      // On the TI-83 the move from D must come before "  LD D,1", which would overwrite x.
      const Lines expected =
          c.parked ? cat({{"  LD A,5", "  LD D,A"}, y, {"  LD C,A", "  LD B,D"}, call})
                   : cat({{"  LD A,5", "  LD B,A"}, y, {"  LD C,A"}, call});
      EXPECT_EQ(code_after(t, decl, std::string("pt_on 5 ") + c.y), expected) << c.y;
    }
  }
}

TEST(GraphicsPoint, MatrixElementLoadReallyCallsTheMultiplication) {
  // Why the mend above is needed: the element's load goes through sys_mulemw.
  const Lines y = code_after(Target::TI85, "bmatrix m 3 4", "lda m{1,2}");
  EXPECT_NE(std::find(y.begin(), y.end(), "  CALL_(sys_mulemw)"), y.end())
      << ::testing::PrintToString(y);
}

TEST(GraphicsSprite, WritesLoadsRelocationAndCallAndAppendsTheBlockOnce) {
  for (Target t : kShells) {
    auto r = translate(t, "sprite 10 20 SPR\nsprite 1 2 SPR");
    const auto one = [](const char* x, const char* y) {
      // The relocation overwrites DE, so the coordinates have to be in B and C by then. That is
      // why sprite can pass KeepDe::No.
      return Lines{std::string("  LD A,") + x, "  LD B,A", std::string("  LD A,") + y, "  LD C,A",
                   "  LD HL,SPR", "  LD DE,(PROGRAM_ADDR)", "  ADD HL,DE",
                   "  CALL_(sys_PUTSPRITE)"};
    };
    EXPECT_EQ(r.code, cat({one("10", "20"), one("1", "2")}));
    EXPECT_EQ(r.data, lines_of(sprite_block()));
    EXPECT_EQ(r.console, "");
  }
}

// A short label must reach HL whole, not as the byte ldhl makes of it.
TEST(GraphicsSprite, DataLabelLoadsAsAWordWhateverItsLength) {
  const std::string decl = "word p";
  struct Case {
    const char* data;
    Lines load;  // empty: the ldhl lines of the operand
  };
  // The label and number rows expect the operand's text unchanged in LD HL, whether it is written
  // directly or through ldhl. The rows for p and *p have no fixed lines and must match a plain
  // ldhl.
  const Case cases[] = {{"S", {"  LD HL,S"}},     {"SPR", {"  LD HL,SPR"}},
                        {"SPRITE1", {"  LD HL,SPRITE1"}}, {"40", {"  LD HL,40"}},
                        {"p", {}},                {"*p", {}}};
  for (const Case& c : cases) {
    const Lines load =
        c.load.empty() ? code_after(Target::TI85, decl, std::string("ldhl ") + c.data + " ") : c.load;
    EXPECT_EQ(code_after(Target::TI85, decl, std::string("sprite 1 2 ") + c.data),
              cat({{"  LD A,1", "  LD B,A", "  LD A,2", "  LD C,A"}, load,
                      {"  LD DE,(PROGRAM_ADDR)", "  ADD HL,DE", "  CALL_(sys_PUTSPRITE)"}}))
        << c.data;
  }
}

TEST(GraphicsSprite, MatrixElementOperandsKeepTheCoordinates) {
  const std::string decl = "bmatrix m 3 4\nwmatrix w 2 2";
  const Lines tail = {"  LD DE,(PROGRAM_ADDR)", "  ADD HL,DE", "  CALL_(sys_PUTSPRITE)"};
  const Target t = Target::TI85;
  {
    // Only y changes BC here, so x alone waits in D, and both coordinates are in place before the
    // data address loads.
    const Lines y = code_after(t, decl, "lda m{1,2}");
    const Lines d = code_after(t, decl, "ldhl SPRITE1");
    EXPECT_EQ(code_after(t, decl, "sprite 3 m{1,2} SPRITE1"),
              cat({{"  LD A,3", "  LD D,A"}, y, {"  LD C,A", "  LD B,D"}, d, tail}));
  }
  {
    // Here the data operand changes BC, so x and y both wait, in D and E. They move to B and C
    // after HL is loaded but before the relocation takes DE.
    const Lines y = code_after(t, decl, "lda 4");
    const Lines d = code_after(t, decl, "ldhl w{0,1}");
    EXPECT_EQ(code_after(t, decl, "sprite 3 4 w{0,1}"),
              cat({{"  LD A,3", "  LD D,A"}, y, {"  LD E,A"}, d, {"  LD B,D", "  LD C,E"}, tail}));
  }
}

TEST(GraphicsSprite, InsideParenthesesIsInvalidType) {
  auto r = translate(Target::TI85, "lda (sprite 1 2 SPR)");
  // A nested sprite gives error 3, where the point statements give error 5. It too returns before
  // anything is appended.
  EXPECT_EQ(r.console, "line 1, Error#3 - Invalid variable type.\n");
  EXPECT_TRUE(r.data.empty());
}

// The TI-83 and TI-86 run programs where they were assembled: no relocation,
// and their own routine, once.
TEST(GraphicsSprite, SystemsCallTheirOwnRoutine) {
  for (Target t : kSystems) {
    auto s = translate(t, "sprite 1 2 SPR\nsprite 3 4 SPR");
    EXPECT_EQ(s.console, "");
    // The whole code is compared, so a relocation line between the HL load and the call would fail
    // the test.
    EXPECT_EQ(s.code, (Lines{"  LD A,1", "  LD B,A", "  LD A,2", "  LD C,A", "  LD HL,SPR",
                             "  CALL sys_PUTSPRITE", "  LD A,3", "  LD B,A", "  LD A,4", "  LD C,A",
                             "  LD HL,SPR", "  CALL sys_PUTSPRITE"}));
    EXPECT_EQ(s.data, lines_of(system_sprite_block(t)));
  }
}

TEST(GraphicsCircle, WritesTheCentreAndRadiusLoadsAndAppendsCircleThenPutPixel) {
  auto r = translate(Target::TI85, "circle 10 20 5");
  // The centre goes straight to D and E, where sys_Circle expects it, and the radius is moved to B
  // last, so no later operand load can change it.
  EXPECT_EQ(r.code, (Lines{"  LD A,10", "  LD D,A", "  LD A,20", "  LD E,A", "  LD A,5", "  LD B,A",
                           "  CALL_(sys_Circle)"}));
  EXPECT_EQ(r.data, cat({lines_of(circle_block(Target::TI85)), lines_of(put_pixel_block())}));
  EXPECT_EQ(r.console, "");
}

TEST(GraphicsCircle, SharesPutPixelWithPtOnInOrderOfFirstUse) {
  const Lines put = lines_of(put_pixel_block());
  const Lines circ = lines_of(circle_block(Target::TI85));
  // pt_on has already appended the pixel routine, so circle adds only its own block. In the next
  // case circle comes first and brings both, and the later pt_on adds nothing.
  EXPECT_EQ(translate(Target::TI85, "pt_on 1 2\npt_on 3 4\ncircle 10 10 5").data,
            cat({put, circ}));
  EXPECT_EQ(translate(Target::TI85, "circle 10 10 5\npt_on 1 2\ncircle 1 1 1").data,
            cat({circ, put}));
  // pt_off and pt_xor have flags and routines of their own, so sys_PutPixel is still absent when
  // circle asks for it and lands at the end.
  const Lines all = translate(Target::TI85, "pt_off 1 2\npt_xor 1 2\nsprite 1 2 S\ncircle 1 1 0").data;
  EXPECT_EQ(all, cat({lines_of(del_pixel_block()), lines_of(xor_pixel_block()),
                         lines_of(sprite_block()), circ, put}));
}

TEST(GraphicsCircle, InsideParenthesesStillWritesItsLines) {
  auto r = translate(Target::TI85, "lda (circle 10 10 5)");
  EXPECT_EQ(r.console, "");
  ASSERT_GE(r.code.size(), 7u);
  EXPECT_EQ(r.code[6], "  CALL_(sys_Circle)");
}

// The TI-82 draws the circle as the TI-85 does; the TI-83 and TI-86 plot
// through the system's point routine, so no sys_PutPixel comes with it.
TEST(GraphicsCircle, OnEveryTarget) {
  const auto ti85 = translate(Target::TI85, "circle 10 10 5");
  for (Target t : {Target::TI82_OSHELL, Target::TI82_ASH}) {
    auto r = translate(t, "circle 10 10 5");
    EXPECT_EQ(r.code, ti85.code);
    EXPECT_EQ(r.data, ti85.data);
  }
  for (Target t : kSystems) {
    auto r = translate(t, "circle 10 10 5");
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(r.code.back(), "  CALL sys_Circle");
    EXPECT_EQ(r.data, lines_of(circle_block(t)));
    // One call for each of the eight mirrored points. The eight leading blanks come from the
    // template line, as common_parameter strips those of the call.
    EXPECT_EQ(std::count(r.data.begin(), r.data.end(), "        CALL sys_PointOn"), 8);
    // The system's routine is called from the plot part of the block, which replaces the shells'
    // call of sys_PutPixel.
    EXPECT_NE(std::find(r.data.begin(), r.data.end(), "        CALL sys_Ipoint"), r.data.end());
  }
}

}  // namespace
}  // namespace kiv
