// The assignment, inc/dec and first_byte/last_byte, translated from source.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "test_util.h"

namespace kiv {
namespace {

using testing::Lines;
using testing::translate;

constexpr std::string_view kDeclarations =
    "byte x\nbyte y\nbyte z\nword w\nword v\nword p\nword q\nbarray s 5\nbarray t 5\n";
constexpr std::size_t kDeclarationLines = 9;

// The code of `source` alone, after the test variables are declared.
Lines code_of(Target target, std::string_view source) {
  Lines code = translate(target, std::string(kDeclarations) + std::string(source)).code;
  code.erase(code.begin(), code.begin() + kDeclarationLines);
  return code;
}

struct Case {
  const char* source;
  Lines lines;
};

void expect_cases(Target target, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(code_of(target, c.source), c.lines);
  }
}

TEST(Assignment, ByteAndWordPaths) {
  const std::vector<Case> cases = {
      {"x = y", {"  LD A,(var_y)", "  LD (var_x),A"}},
      {"x = 'A'", {"  LD A,'A'", "  LD (var_x),A"}},
      {"y = (B = x)", {"  LD A,(var_x)", "  LD B,A", "  LD H,0", "  LD L,A", "  PUSH HL",
                       "  POP HL", "  ld A,L", "  LD (var_y),A"}},
      {"x = byte", {"  POP HL", "  ld A,L", "  LD (var_x),A"}},
      {"w = 5", {"  LD A,5", "  LD H,0", "  LD L,A", "  LD (var_w),HL"}},
      {"w = 1000", {"  LD HL,1000", "  LD (var_w),HL"}},
      {"w = v", {"  LD HL,(var_v)", "  LD (var_w),HL"}},
      {"w = x  ignored", {"  LD A,(var_x)", "  LD H,0", "  LD L,A", "  LD (var_w),HL"}},
      {"^p = 7", {"  LD A,7", "  LD D,A", "  LD HL,var_p", "  CALL LD_HL_MHL", "  LD (HL),D"}},
      {"*p = x", {"  LD A,(var_x)", "  LD H,0", "  LD L,A", "  LD E,H", "  LD D,L",
                  "  LD HL,var_p", "  CALL LD_HL_MHL", "  LD (HL),D", "  INC HL", "  LD (HL),E"}},
      // Inside parentheses the value is pushed for the enclosing statement.
      {"z = (x = y)", {"  LD A,(var_y)", "  LD (var_x),A", "  LD H,0", "  LD L,A", "  PUSH HL",
                       "  POP HL", "  ld A,L", "  LD (var_z),A"}},
      {"v = (w = 1000)", {"  LD HL,1000", "  LD (var_w),HL", "  PUSH HL", "  POP HL",
                          "  LD (var_v),HL"}},
  };
  expect_cases(Target::TI85, cases);
  expect_cases(Target::TI82_OSHELL, cases);
  expect_cases(Target::TI83, {{"^p = 7", {"  LD A,7", "  LD D,A", "  LD HL,var_p",
                                          "  CALL SYS_LDHLIND", "  LD (HL),D"}}});
}

TEST(Assignment, WordIntoByteDestinationStoresTheLowByteOnly) {
  expect_cases(Target::TI85, {
      {"x = w", {"  LD HL,(var_w)", "  LD A,L", "  LD (var_x),A"}},
      {"x = 1000", {"  LD HL,1000", "  LD A,L", "  LD (var_x),A"}},
      {"^p = w", {"  LD HL,(var_w)", "  LD A,L", "  LD D,A", "  LD HL,var_p", "  CALL LD_HL_MHL",
                  "  LD (HL),D"}},
      {"^$FC00 = w", {"  LD HL,(var_w)", "  LD A,L", "  LD ($FC00),A"}},
      {"z = (w = 1000)", {"  LD HL,1000", "  LD (var_w),HL", "  PUSH HL", "  POP HL", "  LD A,L",
                          "  LD (var_z),A"}},
  });
  expect_cases(Target::TI86, {{"^p = w", {"  LD HL,(var_w)", "  LD A,L", "  LD D,A",
                                          "  LD HL,var_p", "  CALL SYS_LDHLIND", "  LD (HL),D"}}});
}

TEST(Assignment, PushedAddressAndPushedValueAreTakenInTheirOrder) {
  // The left part is pushed last, so the address lies on top of the value;
  // the two are swapped before the value is loaded.
  expect_cases(Target::TI85, {
      {"^(q = p) = (y = x)",
       {"  LD A,(var_x)", "  LD (var_y),A", "  LD H,0", "  LD L,A", "  PUSH HL",
        "  LD HL,(var_p)", "  LD (var_q),HL", "  PUSH HL",
        "  POP HL", "  EX (SP),HL", "  PUSH HL",
        "  POP HL", "  ld A,L", "  LD D,A", "  POP HL", "  LD (HL),D"}},
      {"*(q = p) = (v = w)",
       {"  LD HL,(var_w)", "  LD (var_v),HL", "  PUSH HL", "  LD HL,(var_p)", "  LD (var_q),HL",
        "  PUSH HL", "  POP HL", "  EX (SP),HL", "  PUSH HL",
        "  POP HL", "  EX DE,HL", "  POP HL", "  LD (HL),E", "  INC HL", "  LD (HL),D"}},
      {"^(q = p) = ^(v = w)",
       {"  LD HL,(var_w)", "  LD (var_v),HL", "  PUSH HL", "  LD HL,(var_p)", "  LD (var_q),HL",
        "  PUSH HL", "  POP HL", "  EX (SP),HL", "  PUSH HL",
        "  POP HL", "  LD A,(HL)", "  LD H,0", "  LD L,A", "  LD D,A", "  POP HL", "  LD (HL),D"}},
      // Only the address is pushed: no swap.
      {"^(q = p) = 7", {"  LD HL,(var_p)", "  LD (var_q),HL", "  PUSH HL", "  LD A,7", "  LD D,A",
                        "  POP HL", "  LD (HL),D"}},
  });
}

TEST(Assignment, StringVariablesTakeTheStringCopy) {
  // The copy lines belong to the string statements; the assignment writes
  // no load or store of its own for them.
  for (const char* source : {"s = t", "x = s", "s = x"}) {
    SCOPED_TRACE(source);
    for (const std::string& line : code_of(Target::TI85, source)) {
      EXPECT_NE(line, "  LD (var_x),A");
      EXPECT_NE(line, "  LD (var_s),A");
      EXPECT_NE(line, "  LD A,(var_s)");
      EXPECT_NE(line, "  LD A,(var_t)");
    }
  }
}

TEST(IncDec, ByteAndWordOnShells) {
  const std::vector<Case> cases = {
      {"inc x", {"  LD A,(var_x)", "  INC A", "  LD (var_x),A"}},
      {"dec x", {"  LD A,(var_x)", "  DEC A", "  LD (var_x),A"}},
      {"inc w", {"  LD HL,(var_w)", "  INC HL", "  LD (var_w),HL"}},
      {"dec w", {"  LD HL,(var_w)", "  DEC HL", "  LD (var_w),HL"}},
      {"INC x", {}},  // a capital letter first: an assembly line, copied through
      {"inc ^p", {"  LD HL,(var_p)", "  LD A,(HL)", "  LD H,0", "  LD L,A", "  INC A", "  LD D,A",
                  "  LD HL,var_p", "  CALL LD_HL_MHL", "  LD (HL),D"}},
      // A pushed address is read and written: a second copy is pushed first.
      {"inc ^(q = p)", {"  LD HL,(var_p)", "  LD (var_q),HL", "  PUSH HL",
                        "  POP HL", "  PUSH HL", "  PUSH HL",
                        "  POP HL", "  LD A,(HL)", "  LD H,0", "  LD L,A", "  INC A",
                        "  LD D,A", "  POP HL", "  LD (HL),D"}},
  };
  for (Target t : testing::kShells) {
    std::vector<Case> expected = cases;
    expected[4].lines = {"INC x"};
    expect_cases(t, expected);
  }
}

// inc and dec load and store as the other statements do: the same lines on
// every target.
TEST(IncDec, TheSameLinesOnTi83Ti86) {
  const auto shell = translate(Target::TI85, "inc x\ndec x");
  for (Target t : testing::kSystems) {
    auto r = translate(t, "inc x\ndec x");
    EXPECT_EQ(r.code, shell.code);
    EXPECT_EQ(r.console, "");
  }
}

TEST(FirstLastByte, PushTheChosenByte) {
  expect_cases(Target::TI85, {
      {"x = (first_byte w)", {"  LD HL,(var_w)", "  LD A,H", "  LD H,0", "  LD L,A", "  PUSH HL",
                              "  POP HL", "  ld A,L", "  LD (var_x),A"}},
      {"x = (last_byte w)", {"  LD HL,(var_w)", "  LD A,L", "  LD H,0", "  LD L,A", "  PUSH HL",
                             "  POP HL", "  ld A,L", "  LD (var_x),A"}},
      // Pushed at the top of a line too.
      {"first_byte 1000", {"  LD HL,1000", "  LD A,H", "  LD H,0", "  LD L,A", "  PUSH HL"}},
  });
  expect_cases(Target::TI83, {{"last_byte ^p", {"  LD HL,(var_p)", "  LD A,(HL)", "  LD H,0",
                                                "  LD L,A", "  LD A,L", "  LD H,0", "  LD L,A",
                                                "  PUSH HL"}}});
}

}  // namespace
}  // namespace kiv

namespace kiv {
namespace {

// Element destinations whose index was pushed by a parenthesised part: the
// source lies below the index on the stack and must come up first.
TEST(AssignmentStackedIndex, SourceIsBroughtAboveThePushedIndex) {
  auto r = testing::translate(Target::TI83, "barray a 4\nbyte i\nbyte j\na[(i + 0)] = (j + 0)");
  const testing::Lines swap = {"  POP HL", "  EX (SP),HL", "  PUSH HL"};
  auto at = std::search(r.code.begin(), r.code.end(), swap.begin(), swap.end());
  ASSERT_NE(at, r.code.end());
  EXPECT_EQ(r.console, "");
}

TEST(AssignmentStackedIndex, MatrixWithTwoPushedPartsRaisesTheSource) {
  auto r = testing::translate(Target::TI83, "bmatrix m 3 4\nbyte v\nm{(v + 1),(v + 2)} = (v + 0)");
  const testing::Lines raise = {"  POP HL",     "  POP DE", "  EX (SP),HL", "  EX DE,HL",
                                "  EX (SP),HL", "  PUSH HL", "  PUSH DE"};
  EXPECT_NE(std::search(r.code.begin(), r.code.end(), raise.begin(), raise.end()), r.code.end());
  EXPECT_EQ(r.console, "");
}

TEST(AssignmentStackedIndex, IncOfAnElementWithAPushedIndexCopiesTheIndex) {
  auto r = testing::translate(Target::TI85, "barray a 4\nbyte i\ninc a[(i + 1)]");
  const testing::Lines copy = {"  POP HL", "  PUSH HL", "  PUSH HL"};
  EXPECT_NE(std::search(r.code.begin(), r.code.end(), copy.begin(), copy.end()), r.code.end());
  EXPECT_EQ(r.console, "");
}

}  // namespace
}  // namespace kiv
