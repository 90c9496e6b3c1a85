#include "vars/elements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_util.h"
#include "vars/operand.h"

namespace kiv {
namespace {

using testing::cat;
using testing::Lines;

// The ldhl lines of a constant of up to three characters: through A.
Lines small(const std::string& n) { return {"  LD A," + n, "  LD H,0", "  LD L,A"}; }

// DE is needed only to add the program's address to the label in HL, so it is saved around the
// addition and the caller's value survives.
const Lines kRelocate = {"  PUSH DE", "  LD DE,(PROGRAM_ADDR)", "  ADD HL,DE", "  POP DE"};
const Lines kSaveHlDe = {"  PUSH HL", "  PUSH DE"};
// The sum is the same either way round, so the base and the element number may arrive in HL and DE
// in either order. The pops mirror kSaveHlDe, which leaves the result in A and both pairs as they
// were.
const Lines kReadByteRestore = {"  ADD HL,DE", "  LD A,(HL)", "  POP DE", "  POP HL"};
// A comes back only once the address is complete, because loading an index such as 3 or i goes
// through A.
const Lines kStoreByte = {"  ADD HL,DE", "  POP AF", "  LD (HL),A"};
// The word passes through DE because HL is still the address while the two bytes are read. The
// final pops undo the PUSH AF and PUSH DE that open the form.
const Lines kReadWord = {"  LD D,(HL)", "  INC HL", "  LD E,(HL)", "  LD H,D",
                         "  LD L,E",    "  POP DE", "  POP AF"};
// Adding DE twice scales the element number to words: for w[2] the result is var_w + 4.
const Lines kTimesTwo = {"  ADD HL,DE", "  ADD HL,DE"};

// m{1,2} and n{1,2}, both declared 3 x 4.
Lines offset_1_2(const char* call = "  CALL_(sys_mulemw)") {
  // The first dimension 3 goes to DE and the second index 2 to HL; their product 6 moves to DE and
  // the first index 1 is added, giving element number 7. DE is saved around this because lda
  // already keeps the matrix base there.
  return cat({{"  PUSH DE"},
              small("3"),
              {"  LD D,H", "  LD E,L"},
              small("2"),
              {call, "  EX DE,HL"},
              small("1"),
              {"  ADD HL,DE", "  POP DE"}});
}

// Word element address with the index loaded between the pushes.
Lines word_address(const std::string& base, const Lines& index) {
  // The base waits on the stack because loading the index overwrites HL. The number must be copied
  // to DE before the base is popped back.
  return cat(
      {{"  LD HL," + base, "  PUSH HL"}, index, {"  LD D,H", "  LD E,L", "  POP HL"}, kTimesTwo});
}

constexpr const char* kDeclarations =
    "barray a 5\nbarray b 5\nwarray w 5\nbmatrix m 3 4\nwmatrix n 3 4\nbyte i\nword j\n"
    "constr s \"Hi\"";

class Elements : public testing::SessionTest {
 protected:
  // gtest builds a new fixture for each test, so every test starts right after the declarations,
  // whatever ran before it.
  explicit Elements(Target t = Target::TI85) : SessionTest(t) { declare(kDeclarations); }
  struct Case {
    const char* statement;
    Lines lines;
  };
  // The cases share one session and run in the order given, so earlier statements can affect later
  // ones, for instance through a helper routine that has already been added.
  void expect_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.statement);
      EXPECT_EQ(code(c.statement), c.lines);
    }
    // Checked once after the loop: a report from any of the cases fails the test, even if its
    // lines were right.
    EXPECT_EQ(console(), "");
  }
};

// A byte index such as i is widened through A, while the word j loads straight into HL. In a[b[2]]
// the inner load saves and restores DE, which is what keeps var_a intact until the outer addition.
TEST_F(Elements, ArrayForms) {
  expect_cases({
      {"lda a[3]", cat({kSaveHlDe, {"  LD DE,var_a"}, small("3"), kReadByteRestore})},
      {"lda a[i]", cat({kSaveHlDe,
                        {"  LD DE,var_a", "  LD A,(var_i)", "  LD H,0", "  LD L,A"},
                        kReadByteRestore})},
      {"lda a[j]", cat({kSaveHlDe, {"  LD DE,var_a", "  LD HL,(var_j)"}, kReadByteRestore})},
      // lda addresses bytes whatever the array: the low byte of w's element 0.
      {"lda w[1]", cat({kSaveHlDe, {"  LD DE,var_w"}, small("1"), kReadByteRestore})},
      {"lda s[0]",
       cat({kSaveHlDe, {"  LD HL,s"}, kRelocate, {"  EX DE,HL"}, small("0"), kReadByteRestore})},
      {"sta a[3]", cat({{"  PUSH AF", "  LD DE,var_a"}, small("3"), kStoreByte})},
      {"ldhl w[2]",
       cat({{"  PUSH AF", "  PUSH DE"}, word_address("var_w", small("2")), kReadWord})},
      {"sthl w[2]",
       cat({{"  PUSH DE", "  PUSH AF", "  PUSH HL"},
            word_address("var_w", small("2")),
            {"  POP DE", "  LD (HL),D", "  INC HL", "  LD (HL),E", "  POP AF", "  POP DE"}})},
      // The index of an element may be another element: b's byte becomes the index.
      {"lda a[b[2]]", cat({kSaveHlDe,
                           {"  LD DE,var_a"},
                           kSaveHlDe,
                           {"  LD DE,var_b"},
                           small("2"),
                           kReadByteRestore,
                           {"  LD H,0", "  LD L,A"},
                           kReadByteRestore})},
  });
}

// With a first dimension of 3, {1,2} is element 1 + 2 x 3 = 7, so the byte forms reach var_m + 7
// and the word forms var_n + 14. lda sets the base before the number and sta after it, hence the
// different order of the pieces.
TEST_F(Elements, MatrixFormsAddressFirstPlusSecondTimesD1) {
  const Lines at_1_2 = offset_1_2();
  expect_cases({
      {"lda m{1,2}", cat({kSaveHlDe, {"  LD DE,var_m"}, at_1_2, kReadByteRestore})},
      {"sta m{1,2}", cat({{"  PUSH AF"}, at_1_2, {"  LD DE,var_m"}, kStoreByte})},
      {"ldhl n{1,2}", cat({{"  PUSH AF", "  PUSH DE"}, word_address("var_n", at_1_2), kReadWord})},
      {"x = n{1,2}", cat({{"  PUSH AF", "  PUSH DE"},
                          word_address("var_n", at_1_2),
                          kReadWord,
                          {"  LD A,L", "  LD (var_x),A"}})},
  });
  // Each of the four statements calls the multiply routine, but its label may stand in the data
  // only once, or the assembler would meet a duplicate.
  EXPECT_EQ(std::count(st.data.lines.begin(), st.data.lines.end(), "sys_mulemw:"), 1);
}

TEST_F(Elements, PointersThroughElementsReadTheAddressHighByteFirst) {
  // The loads first fetch the element's word into HL with AF and DE restored, exactly as ldhl w[2]
  // does, and then follow it as an address.
  const Lines address =
      cat({{"  PUSH AF", "  PUSH DE"}, word_address("var_w", small("2")), kReadWord});
  // The stores reuse only the address calculation, since they save different registers: A for the
  // byte form, HL and AF for the word form.
  const Lines element_address = word_address("var_w", small("2"));
  const Lines read_address = {"  LD D,(HL)", "  INC HL", "  LD E,(HL)"};
  expect_cases({
      {"ldhl ^w[2]", cat({address, {"  LD A,(HL)", "  LD H,0", "  LD L,A"}})},
      {"ldhl *w[2]", cat({address, {"  CALL LD_HL_MHL"}})},
      // The target of ^ takes A; the target of * takes HL low byte first.
      {"sta ^w[2]", cat({{"  PUSH AF"},
                         element_address,
                         read_address,
                         {"  EX DE,HL", "  POP AF", "  LD (HL),A"}})},
      {"sthl *w[2]",
       cat({{"  PUSH HL", "  PUSH AF"},
            element_address,
            read_address,
            {"  POP AF", "  POP HL", "  EX DE,HL", "  LD (HL),E", "  INC HL", "  LD (HL),D"}})},
  });
}

// A stacked index is taken off the stack before any register is saved; the
// form's saved HL takes its slot where the form keeps HL.
TEST_F(Elements, StackedIndexIsTakenBeforeAnythingIsSaved) {
  // A stacked number is already in HL, so it can be copied to DE and HL reloaded with the base,
  // with no push in between as in word_address.
  const Lines w_from_hl = {"  LD D,H", "  LD E,L", "  LD HL,var_w", "  ADD HL,DE", "  ADD HL,DE"};
  // For a byte, H is cleared because only the low half of the stacked word counts. In sthl w[byte]
  // the slot holds the value when the address is ready in HL: the first exchange puts the address
  // in the slot and the value in HL, EX DE,HL moves the value to DE, and the second exchange
  // brings the address back and leaves the old DE for the last POP.
  expect_cases({
      {"lda a[byte]",
       cat({{"  EX (SP),HL", "  LD H,0", "  PUSH DE", "  LD DE,var_a"}, kReadByteRestore})},
      {"lda a[word]", cat({{"  EX (SP),HL", "  PUSH DE", "  LD DE,var_a"}, kReadByteRestore})},
      {"lda s[byte]", cat({{"  EX (SP),HL", "  LD H,0", "  PUSH DE", "  EX DE,HL", "  LD HL,s"},
                           kRelocate,
                           kReadByteRestore})},
      {"sta a[byte]", cat({{"  POP HL", "  LD H,0", "  PUSH AF", "  LD DE,var_a"}, kStoreByte})},
      {"ldhl w[word]", cat({{"  POP HL", "  PUSH AF", "  PUSH DE"}, w_from_hl, kReadWord})},
      {"sthl w[byte]", cat({{"  EX (SP),HL", "  LD H,0", "  PUSH AF", "  PUSH DE"},
                            w_from_hl,
                            {"  POP DE", "  POP AF", "  EX (SP),HL", "  EX DE,HL", "  EX (SP),HL",
                             "  LD (HL),D", "  INC HL", "  LD (HL),E", "  POP DE"}})},
      {"sthl *w[word]", cat({{"  EX (SP),HL", "  PUSH AF"},
                             w_from_hl,
                             {"  LD D,(HL)", "  INC HL", "  LD E,(HL)", "  POP AF", "  POP HL",
                              "  EX DE,HL", "  LD (HL),E", "  INC HL", "  LD (HL),D"}})},
  });
}

// Both parts stacked: the first lies on top and goes to BC, the second to HL.
TEST_F(Elements, StackedMatrixPartsAreTakenInTheOrderTheyLie) {
  // Here the second index already sits in DE, so the dimension 3 is loaded into HL; the factors
  // are swapped compared with offset_1_2, the product is the same.
  const Lines times_d1 = cat({small("3"), {"  CALL_(sys_mulemw)", "  EX DE,HL"}});
  // The first index is pushed from BC across the multiplication and popped into HL for the
  // addition. In the lda cases var_m is pushed below it, so the pops must run first index, then
  // base.
  expect_cases({
      {"lda m{byte,word}", cat({{"  POP BC", "  LD B,0", "  EX (SP),HL", "  PUSH DE",
                                 "  LD DE,var_m", "  PUSH DE", "  PUSH BC", "  EX DE,HL"},
                                times_d1,
                                {"  POP HL", "  ADD HL,DE", "  POP DE"},
                                kReadByteRestore})},
      {"lda m{word,2}", cat({{"  EX (SP),HL", "  LD B,H", "  LD C,L", "  PUSH DE", "  LD DE,var_m",
                              "  PUSH DE", "  PUSH BC"},
                             small("3"),
                             {"  LD D,H", "  LD E,L"},
                             small("2"),
                             {"  CALL_(sys_mulemw)", "  EX DE,HL"},
                             {"  POP HL", "  ADD HL,DE", "  POP DE"},
                             kReadByteRestore})},
      {"sta m{1,byte}", cat({{"  POP HL", "  LD H,0", "  PUSH AF", "  PUSH DE", "  EX DE,HL"},
                             times_d1,
                             small("1"),
                             {"  ADD HL,DE", "  POP DE", "  LD DE,var_m"},
                             kStoreByte})},
      {"sta m{word,byte}", cat({{"  POP BC", "  POP HL", "  LD H,0", "  PUSH AF", "  PUSH DE",
                                 "  PUSH BC", "  EX DE,HL"},
                                times_d1,
                                {"  POP HL", "  ADD HL,DE", "  POP DE", "  LD DE,var_m"},
                                kStoreByte})},
  });
}

TEST(ElementOperands, SplitAtTheFirstBracketAndTheLastOuterComma) {
  const struct {
    const char* operand;
    const char* name;
    bool matrix;
    const char* index;
    const char* second;
  } cases[] = {
      {"a[3]", "a", false, "3", ""},
      {"a[b[2]]", "a", false, "b[2]", ""},
      {"a[m{1,2}]", "a", false, "m{1,2}", ""},
      {"m{1,2}", "m", true, "1", "2"},
      {"m{1,n{0,1}}", "m", true, "1", "n{0,1}"},
      {"m{n{0,1},2}", "m", true, "n{0,1}", "2"},
      {"m{a[1],b[2]}", "m", true, "a[1]", "b[2]"},
      {"m{7}", "m", true, "7", "0"},
      {"a[", "a", false, "", ""},
      {"^a[4]", "a", false, "4", ""},  // a pointer whose address is an element
  };
  testing::Session s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operand);
    const Element& e = classify(s.st, c.operand).element;
    EXPECT_EQ(e.name, c.name);
    EXPECT_EQ(e.matrix, c.matrix);
    EXPECT_EQ(e.index().text, c.index);
    if (c.matrix) {
      EXPECT_EQ(e.second().text, c.second);
    }
  }
}

TEST(ElementOperands, StackedIndexSeenThroughPointers) {
  testing::Session s;
  // Nothing is declared in this session, so the answer rests on the operand's text alone. Both
  // conditions matter: byte pops the stack but is no element, and m{1,2} is an element that pops
  // nothing.
  auto stacked_index = [&](const char* text) {
    const Operand o = classify(s.st, text);
    return (o.is_element() || o.address == AddressForm::Element) && o.pops > 0;
  };
  for (const char* yes : {"a[byte]", "m{1,word}", "^a[word]", "*m{byte,2}"})
    EXPECT_TRUE(stacked_index(yes)) << yes;
  for (const char* no : {"a[3]", "a[b[byte]]", "byte", "^word", "A[byte]", "m{1,2}"})
    EXPECT_FALSE(stacked_index(no)) << no;
}

// What cannot be indexed soundly is reported instead of reading the wrong place.
TEST_F(Elements, ReportsIndicesThatWouldReadTheWrongPlace) {
  const std::string error3 = "line 9, Error#3 - Invalid variable type.\n";
  // A part popping from inside (here *word) cannot be reached past the saves:
  // nothing is written.
  EXPECT_TRUE(code("lda a[*word]").empty());
  EXPECT_EQ(console(), error3);
  // Clearing after each check keeps the next comparison down to its own report.
  session.clear_console();
  code("lda m{^word,1}");
  EXPECT_EQ(console(), "line 10, Error#3 - Invalid variable type.\n");
  session.clear_console();
  // A nested index hides the word array from the kind lookup: the byte
  // forms would read half a word, so this is reported.
  code("x = w[b[2]]");
  EXPECT_EQ(console(), "line 11, Error#3 - Invalid variable type.\n");
  session.clear_console();
  // Counterparts that must stay silent: a nested index alone is no error when the access width
  // fits the array or matrix.
  code("x = a[b[2]]");
  code("j = n{b[1],2}");
  code("sthl w[b[2]]");  // the word forms address words whatever the kind
  EXPECT_EQ(console(), "");
}

// Only the tests written against this class run on the TI-83; those of the base fixture are not
// repeated.
class ElementsOnTi83 : public Elements {
 protected:
  ElementsOnTi83() : Elements(Target::TI83) {}
};

// Three things differ from the default target: the multiply call is a plain CALL, the word read
// goes through SYS_LDHLIND, and the string label is used without adding a program address.
TEST_F(ElementsOnTi83, OwnCallAndWordReadLines) {
  expect_cases({
      {"lda m{1,2}",
       cat({kSaveHlDe, {"  LD DE,var_m"}, offset_1_2("  CALL sys_mulemw"), kReadByteRestore})},
      {"ldhl *w[2]", cat({{"  PUSH AF", "  PUSH DE"},
                          word_address("var_w", small("2")),
                          kReadWord,
                          {"  CALL SYS_LDHLIND"}})},
      {"lda s[0]", cat({kSaveHlDe, {"  LD HL,s", "  EX DE,HL"}, small("0"), kReadByteRestore})},
  });
}

}  // namespace
}  // namespace kiv

namespace kiv {
namespace {

// A matrix declared with an element as its first dimension must not load
// itself without end when one of its elements is used.
TEST(ElementsRobustness, SelfNamingDimensionCountsAsZero) {
  // Finding the element number of m{1,2} needs the first dimension, which is m{1,2} again. Getting
  // a result back at all is half of the test.
  auto r = testing::translate(Target::TI85, "bmatrix m m{1,2} 4\nx = m{1,2}");
  // The zero can only stand for the dimension, since the source itself contains just 1, 2 and 4.
  EXPECT_NE(std::find(r.code.begin(), r.code.end(), "  LD A,0"), r.code.end());
}

}  // namespace
}  // namespace kiv
