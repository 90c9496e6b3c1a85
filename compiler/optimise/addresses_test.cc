// The rewrites of elements at constant indices, remainders by powers of two
// and the faster arithmetic routines, on compiled sources. That the results
// are the same is for the run tests and the generated programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compile.h"
#include "optimise/optimiser.h"
#include "sink.h"

namespace kiv {
namespace {

using Lines = std::vector<std::string>;

Lines optimised(Target t, const std::string& source) {
  return compile_source(t, source, CaseMode::Normal, "prog", true).lines;
}

bool has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool has_part(const Lines& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(OptimiserAddresses, AnElementAtAConstantIndexIsItsAddress) {
  const Lines code = optimised(
      Target::TI83, "barray ba 8\nbyte x\nba[3] = 7\nx = ba[5]\nba[0] = x\n  RET\n");
  EXPECT_TRUE(has(code, "  LD (var_ba+3),A"));
  EXPECT_TRUE(has(code, "  LD A,(var_ba+5)"));
  EXPECT_TRUE(has(code, "  LD (var_ba),A"));
  // The saves of A around the address arithmetic go with it.
  EXPECT_FALSE(has(code, "  PUSH AF"));
  EXPECT_FALSE(has(code, "  ADD HL,DE"));
  // A word element: the address was saved on the stack while the index was
  // worked out, and is known again after the POP.
  const Lines words = optimised(Target::TI83, "warray wa 5\nwa[3] = 14635\n  RET\n");
  EXPECT_TRUE(has(words, "  LD HL,var_wa+6"));
  EXPECT_FALSE(has(words, "  PUSH HL"));
}

TEST(OptimiserAddresses, AVariableIndexKeepsTheAddition) {
  const Lines code = optimised(Target::TI83, "barray ba 8\nbyte i\nba[i] = 7\n  RET\n");
  EXPECT_TRUE(has(code, "  ADD HL,DE"));
  EXPECT_TRUE(has_part(code, "  LD (HL),"));
}

// -O writes a word element's address number first, doubled in HL, the base
// added last: neither the base nor a copy of the number goes through the stack.
TEST(OptimiserAddresses, AWordElementAtAVariableIndexNeedsNoStack) {
  const std::string sources[] = {
      "warray wa 8\nword i\nword v\nwa[i] = v\n  RET\n",
      "warray wa 8\nbyte i\nword v\nv = wa[i]\n  RET\n",
      "wmatrix wm 3 4\nbyte i\nbyte j\nword v\nwm{i,j} = v\n  RET\n",
      "warray wa 8\nword v\nwa[(v + 1)] = v\n  RET\n",
  };
  for (const std::string& source : sources) {
    SCOPED_TRACE(source);
    const Lines code = optimised(Target::TI83, source);
    const auto base = std::find_if(code.begin(), code.end(), [](const std::string& l) {
      return l == "  LD DE,var_wa" || l == "  LD DE,var_wm";
    });
    ASSERT_NE(base, code.end());
    EXPECT_EQ(*(base - 1), "  ADD HL,HL");
    EXPECT_EQ(*(base + 1), "  ADD HL,DE");
    EXPECT_FALSE(has(code, "  LD HL,var_wa"));
    EXPECT_FALSE(has(code, "  LD HL,var_wm"));
    // Without -O the form stays: the base is saved while the number is made.
    const Lines plain = compile_source(Target::TI83, source, CaseMode::Normal, "prog").lines;
    EXPECT_TRUE(has(plain, "  LD HL,var_wa") || has(plain, "  LD HL,var_wm"));
  }
}

// The code after "; CODE" as the optimiser leaves it, a RET added.
Lines rewritten(const Lines& code) {
  opt::Optimiser o(false);
  o.line("; CODE");
  for (const std::string& l : code) o.line(l);
  o.line("  RET");
  LineSink out;
  o.finish(out);
  return Lines(std::find(out.lines.begin(), out.lines.end(), "; CODE") + 1, out.lines.end());
}

TEST(OptimiserStack, SavesAndCopiesWithoutTheStackOrARegister) {
  struct Case {
    Lines code;
    std::string gone, kept;  // a line that must go, one that must be there
  } cases[] = {
      // A copy through the stack.
      {{"  LD DE,(var_x)", "  PUSH DE", "  POP HL", "  LD A,(HL)", "  LD (var_y),A"}, "  PUSH DE",
       "  LD H,D"},
      // A save that nothing between changes.
      {{"  LD A,(var_x)", "  PUSH AF", "  LD HL,(var_p)", "  POP AF", "  LD (HL),A"}, "  PUSH AF",
       "  LD (HL),A"},
      // A save that a free register holds instead.
      {{"  LD A,(var_x)", "  PUSH AF", "  LD A,(var_i)", "  LD HL,(var_p)", "  LD L,A", "  POP AF",
        "  LD (HL),A"},
       "  PUSH AF", "  LD C,A"},
      // A constant copied from where it is known, not through H.
      {{"  LD H,0", "  LD D,H", "  LD HL,(var_w)", "  ADD HL,DE", "  LD (var_w),HL"}, "  LD D,H",
       "  LD D,0"},
      // An address stepped by the assembler.
      {{"  LD HL,var_x", "  INC HL", "  INC HL", "  LD A,(HL)", "  LD (var_y),A"}, "  INC HL",
       "  LD HL,var_x+2"},
  };
  for (const Case& c : cases) {
    const Lines out = rewritten(c.code);
    std::string shown;
    for (const std::string& l : out) shown += l + "\n";
    EXPECT_FALSE(has(out, c.gone)) << shown;
    EXPECT_TRUE(has(out, c.kept)) << shown;
  }
}

TEST(OptimiserArithmetic, RemaindersByPowersOfTwoAreTheLowBits) {
  struct Case {
    std::string expression;
    std::string line;  // a line the rewrite writes, if one is sure to stay
  } cases[] = {
      {"(w mod 4)", "  AND 3"},
      {"(w mod 256)", ""},
      {"(w / 256)", "  LD L,H"},
      {"(w / 4)", "  SRL H"},
  };
  for (const Case& c : cases) {
    const Lines code = optimised(Target::TI83, "word w\nword r\nr = " + c.expression + "\n  RET\n");
    if (!c.line.empty()) {
      EXPECT_TRUE(has(code, c.line)) << c.expression;
    }
    EXPECT_FALSE(has_part(code, "sys_DIV16")) << c.expression;
  }
  // Other divisors keep the routine.
  EXPECT_TRUE(has_part(optimised(Target::TI83, "word w\nword r\nr = (w mod 5)\n  RET\n"),
                       "CALL sys_DIV16"));
}

TEST(OptimiserArithmetic, TheRoutinesTakeTheirFasterForms) {
  const std::string source = "word w\nword v\nword r\nr = (w * v)\nr = (w / v)\n  RET\n";
  for (Target t : {Target::TI85, Target::TI83}) {
    const Lines fast = optimised(t, source);
    EXPECT_TRUE(has(fast, "sys_MULB:"));
    EXPECT_TRUE(has(fast, "sys_DIVW:"));
    const Lines plain = compile_source(t, source).lines;
    EXPECT_FALSE(has(plain, "sys_MULB:"));
    EXPECT_TRUE(has(plain, "sys_DVLOOP:"));
  }
}

}  // namespace
}  // namespace kiv
