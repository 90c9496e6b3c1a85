/*
 * Compares the exact assembler lines written by the operand loads and stores with the expected
 * ones, target by target. expect_cases drives the tables: it declares the same variables in a new
 * session, classifies the operand text, runs the load and checks both the new lines and the
 * console. One table holds what the shells and the other systems share; the later ones hold what
 * differs, namely the routine that reads a word through HL and the relocation of a string
 * constant's label.
 */
#include "vars/loads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util.h"
#include "vars/operand.h"

namespace kiv {
namespace {

using testing::kShells;
using testing::kSystems;
using testing::Lines;

using Load = void (*)(State&, const Operand&);

struct LoadCase {
  Load load;
  const char* operand;
  // What the load writes, in order; empty when it must write nothing, as for lda of a word on the
  // stack.
  Lines lines;
  bool error3 = false;  // "Invalid variable type." is reported
};

constexpr const char* kDeclarations =
    "byte x\nword w\nword p\nbarray s 5\nperm_word hi 5";

void expect_cases(Target t, const std::vector<LoadCase>& cases) {
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(std::string(profile_for(t).program) + ": " + c.operand);
    testing::Session s(t);
    s.declare(kDeclarations);
    // Entered directly, without a declaration line. The StringConstant shape is what makes
    // names_string_constant() true and sends string_address to the label form.
    s.st.vars.append("STR0", ValueKind::Byte, {VarType::Shape::StringConstant});
    // Taken after the declarations, so that lines they may have written stay out of the
    // comparison.
    const std::size_t from = s.written().size();
    c.load(s.st, classify(s.st, c.operand));
    EXPECT_EQ(s.written_since(from), c.lines);
    // Checked for each case, so an unwanted report fails even when the lines match. A report does
    // not imply empty lines: ldhl of ^byte gives both.
    EXPECT_EQ(s.console(), c.error3 ? "line 5, Error#3 - Invalid variable type.\n" : "");
  }
}

// Cases whose lines are the same on every target.
const std::vector<LoadCase> kCommon = {
    {lda, "x", {"  LD A,(var_x)"}},
    {lda, "  x  junk", {"  LD A,(var_x)"}},
    {lda, "B", {"  LD A,B"}},
    {lda, "'A'", {"  LD A,'A'"}},
    {lda, "*p", {"  LD A,*p"}},
    {lda, "x+1", {"  LD A,(var_x+1)"}},
    {lda, "byte", {"  POP HL", "  ld A,L"}},
    {lda, "word", {}, true},
    {lda, "^p", {"  LD HL,(var_p)", "  LD A,(HL)", "  LD H,0", "  LD L,A"}},
    {ldhl, "w", {"  LD HL,(var_w)"}},
    {ldhl, "x", {"  LD A,(var_x)", "  LD H,0", "  LD L,A"}},
    {ldhl, "undeclared", {"  LD A,(var_undeclared)", "  LD H,0", "  LD L,A"}},
    {ldhl, "5", {"  LD A,5", "  LD H,0", "  LD L,A"}},
    {ldhl, "1000", {"  LD HL,1000"}},
    {ldhl, "GRAPH_MEM", {"  LD HL,GRAPH_MEM"}},
    {ldhl, "word", {"  POP HL"}},
    {ldhl, "byte", {"  POP HL", "  ld A,L", "  LD H,0", "  LD L,A"}},
    {ldhl, "^p", {"  LD HL,(var_p)", "  LD A,(HL)", "  LD H,0", "  LD L,A"}},
    {ldhl, "^$FC00", {"  LD A,($FC00)", "  LD H,0", "  LD L,A"}},
    {ldhl, "^word", {"  POP HL", "  LD A,(HL)", "  LD H,0", "  LD L,A"}},
    {ldhl, "^byte", {"  LD HL,(var_byte)", "  LD A,(HL)", "  LD H,0", "  LD L,A"}, true},
    {ldhl, "*$8000", {"  LD HL,($8000)"}},
    {sta, "x", {"  LD (var_x),A"}},
    {sta, "B", {"  LD B,A"}},
    {sta, "byte", {"  LD (var_byte),A"}},
    {sta, "*p", {"  LD *p,A"}},
    {sta, "^$FC00", {"  LD ($FC00),A"}},
    {sta, "^word", {"  LD D,A", "  POP HL", "  LD (HL),D"}},
    {sthl, "w", {"  LD (var_w),HL"}},
    {sthl, "word", {"  LD (var_word),HL"}},
    {sthl, "DE", {"  LD DE,HL"}},
    {sthl, "*$8000", {"  LD ($8000),HL"}},
    {sthl, "^$FC00", {"  LD ($FC00),A"}},
    // A pushed address is popped; HL keeps the value until then.
    {sthl, "*word", {"  EX DE,HL", "  POP HL", "  LD (HL),E", "  INC HL", "  LD (HL),D"}},
    {string_address, "word", {"  POP HL"}},
    {string_address, "s", {"  LD HL,var_s"}},
};

// The number 5 has byte kind, so ldhl brings it through A and clears H; 1000 has four characters,
// counts as a word and goes straight into HL.
TEST(Loads, LinesCommonToAllTargets) {
  for (Target t : kShells) expect_cases(t, kCommon);
  for (Target t : kSystems) expect_cases(t, kCommon);
}

// Storing through *p needs HL for the address, so the value is parked crosswise in DE. With HL =
// $1234, D gets $34 and E gets $12; D is written first, which leaves the low byte at the lower
// address.
TEST(Loads, WordReadAndRelocationOnShells) {
  for (Target t : kShells)
    expect_cases(t, {
        {ldhl, "*p", {"  LD HL,(var_p)", "  CALL LD_HL_MHL"}},
        {ldhl, "*word", {"  POP HL", "  CALL LD_HL_MHL"}},
        {ldhl, "*byte", {"  LD HL,(var_byte)", "  CALL LD_HL_MHL"}, true},
        {sta, "^p", {"  LD D,A", "  LD HL,var_p", "  CALL LD_HL_MHL", "  LD (HL),D"}},
        {sta, "^byte", {"  LD D,A", "  LD HL,var_byte", "  CALL LD_HL_MHL", "  LD (HL),D"}, true},
        {sthl, "^p", {"  LD D,A", "  LD HL,var_p", "  CALL LD_HL_MHL", "  LD (HL),D"}},
        {sthl, "*p", {"  LD E,H", "  LD D,L", "  LD HL,var_p", "  CALL LD_HL_MHL", "  LD (HL),D",
                      "  INC HL", "  LD (HL),E"}},
        {sthl, "*byte", {"  LD E,H", "  LD D,L", "  LD HL,var_byte", "  CALL LD_HL_MHL",
                         "  LD (HL),D", "  INC HL", "  LD (HL),E"}},
        {string_address, "STR0", {"  LD HL,STR0", "  PUSH DE", "  LD DE,(PROGRAM_ADDR)",
                                  "  ADD HL,DE", "  POP DE"}},
    });
}

// The word read calls SYS_LDHLIND here, and the label of STR0 is loaded as it stands, without
// adding PROGRAM_ADDR.
TEST(Loads, WordReadAndNoRelocationOnTi83Ti86) {
  for (Target t : kSystems)
    expect_cases(t, {
        {ldhl, "*p", {"  LD HL,(var_p)", "  CALL SYS_LDHLIND"}},
        {ldhl, "*word", {"  POP HL", "  CALL SYS_LDHLIND"}},
        {sta, "^p", {"  LD D,A", "  LD HL,var_p", "  CALL SYS_LDHLIND", "  LD (HL),D"}},
        {sthl, "*p", {"  LD E,H", "  LD D,L", "  LD HL,var_p", "  CALL SYS_LDHLIND",
                      "  LD (HL),D", "  INC HL", "  LD (HL),E"}},
        {string_address, "STR0", {"  LD HL,STR0"}},
    });
}

TEST(Loads, PermanentVariableReachesItsCell) {
  // ldhl/sthl go through the pointer as a word pointer; lda/sta reach the
  // cell's low byte and keep HL.
  expect_cases(Target::TI85, {
      {ldhl, "hi", {"  LD HL,(var_hi)", "  CALL LD_HL_MHL"}},
      {sthl, "hi", {"  LD E,H", "  LD D,L", "  LD HL,var_hi", "  CALL LD_HL_MHL", "  LD (HL),D",
                    "  INC HL", "  LD (HL),E"}},
      {lda, "hi", {"  PUSH HL", "  LD HL,(var_hi)", "  LD A,(HL)", "  POP HL"}},
      {sta, "hi", {"  PUSH HL", "  LD HL,(var_hi)", "  LD (HL),A", "  POP HL"}},
  });
  // Differs from the TI85 load only in the routine called.
  expect_cases(Target::TI86, {{ldhl, "hi", {"  LD HL,(var_hi)", "  CALL SYS_LDHLIND"}}});
}

TEST(Loads, PageWritesTheByteToPortFive) {
  using testing::translate;
  // The whole program's code is compared, so the line giving var_x its address comes before the
  // load.
  EXPECT_EQ(translate(Target::TI85, "byte x\npage x").code,
            (Lines{"var_x  =  GRAPH_MEM + 0", "  LD A,(var_x)", "  OUT (5),A"}));
  EXPECT_EQ(translate(Target::TI83, "page 3").code, (Lines{"  LD A,3", "  OUT (5),A"}));
}

}  // namespace
}  // namespace kiv
