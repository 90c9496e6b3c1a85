#include "vars/operand.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "test_util.h"

namespace kiv {
namespace {

using testing::Lines;
using testing::Session;
using testing::translate;

TEST(Operand, ClassifiesEachFormOnce) {
  Session s;
  s.declare("byte b\nword w\nbarray a 4\nwmatrix m 3 4\nperm_word pv 1\nconstr hi \"Hi\"");
  const struct {
    const char* text;
    OperandForm form;
    AddressForm address;
    ValueKind kind;
    int pops;
    bool reachable;
  } cases[] = {
      {"5", OperandForm::Constant, AddressForm::None, ValueKind::Byte, 0, true},
      {"300", OperandForm::Constant, AddressForm::None, ValueKind::Word, 0, true},
      {"'A'", OperandForm::Character, AddressForm::None, ValueKind::Byte, 0, true},
      {"B", OperandForm::Register, AddressForm::None, ValueKind::Byte, 0, true},
      {"GRAPH_MEM", OperandForm::Label, AddressForm::None, ValueKind::Word, 0, true},
      {"b", OperandForm::Variable, AddressForm::None, ValueKind::Byte, 0, true},
      {"pv", OperandForm::Permanent, AddressForm::None, ValueKind::Word, 0, true},
      {"hi", OperandForm::StringConstant, AddressForm::None, ValueKind::Byte, 0, true},
      {"word", OperandForm::Stacked, AddressForm::None, ValueKind::Word, 1, true},
      {"^w", OperandForm::BytePointer, AddressForm::Variable, ValueKind::Byte, 0, true},
      {"*$FC00", OperandForm::WordPointer, AddressForm::Fixed, ValueKind::Word, 0, true},
      {"^word", OperandForm::BytePointer, AddressForm::Stacked, ValueKind::Byte, 1, true},
      {"*a[byte]", OperandForm::WordPointer, AddressForm::Element, ValueKind::Word, 1, true},
      {"a[b]", OperandForm::ArrayElement, AddressForm::None, ValueKind::Byte, 0, true},
      {"m{word,byte}", OperandForm::MatrixElement, AddressForm::None, ValueKind::Word, 2, true},
      {"a[a[1]]", OperandForm::ArrayElement, AddressForm::None, ValueKind::Byte, 0, true},
      // Popped from inside an index: past the registers the outer form saves.
      {"a[a[byte]]", OperandForm::ArrayElement, AddressForm::None, ValueKind::Byte, 0, false},
      {"a[^word]", OperandForm::ArrayElement, AddressForm::None, ValueKind::Byte, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Operand op = classify(s.st, c.text);
    EXPECT_EQ(op.form, c.form);
    EXPECT_EQ(op.address, c.address);
    EXPECT_EQ(op.kind, c.kind);
    EXPECT_EQ(op.pops, c.pops);
    EXPECT_EQ(op.reachable, c.reachable);
  }
  EXPECT_EQ(classify(s.st, "m{1,2}").type.shape, VarType::Shape::WordMatrix);
  EXPECT_EQ(classify(s.st, "m{1,2}").type.first_dimension, "3");
  EXPECT_NE(classify(s.st, "m{1,2}").byte_load_changes & kRegBC, 0u);
  EXPECT_EQ(classify(s.st, "a[1]").byte_load_changes & kRegBC, 0u);
}

// A decimal constant above 255 is a word, also as a matrix's first dimension.
TEST(Operand, ShortDecimalAbove255IsAWord) {
  const auto t = translate(Target::TI85, "bmatrix big 300 2\nbyte x\nx = big{1,1}\n");
  EXPECT_NE(std::find(t.code.begin(), t.code.end(), "  LD HL,300"), t.code.end());
  EXPECT_EQ(std::find(t.code.begin(), t.code.end(), "  LD A,300"), t.code.end());
}

// A register operand is read where its load stands: once the statement has
// changed that register, the value is gone, so the statement is refused.
TEST(Operand, RegisterReadAfterTheStatementChangedItIsRefused) {
  const struct {
    const char* source;
    bool refused;
  } cases[] = {
      {"byte x\nx = (A + 1)", false},  // a first operand is a variable: a
      {"byte x\nx = (1 + B)", false},  // nothing changes B
      {"byte x\nx = (1 + A)", true},   // the first load put 1 in A
      {"byte x\nx = (1 + D)", true},   // the first operand waits in D
      {"byte x\nx = (5 / E)", false},  // the divisor loads first
      {"byte x\nx = (5 - E)", true},   // the first operand waits in E
      {"pt_on 1 B", true},             // x waits in B
      {"locate_t 1 C", false},
      {"circle 10 20 E", true},        // y waits in E
      {"circle 10 20 B", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const auto t = translate(Target::TI85, c.source);
    EXPECT_EQ(t.console.find("Error#3") != std::string::npos, c.refused) << t.console;
  }
}

// In the inverted case mode only the first word is capitalised: an
// assignment's destination is meant in small letters.
TEST(Operand, InvertedModeTakesTheDestinationInSmallLetters) {
  Session s;
  s.st.case_mode = CaseMode::Inverted;
  s.declare("BYTE x");
  const Lines expected = {"  LD A,5", "  LD (var_x),A", "  LD A,99", "  LD (var_a),A", "  LD A,1",
                          "  LD (P),A"};
  EXPECT_EQ(s.code("X = 5\nA = 99\n^P = 1\n"), expected);
  EXPECT_EQ(s.console(), "");
  // The normal mode takes the destination as written.
  EXPECT_EQ(translate(Target::TI85, "byte x\nx = 5\n").code[2], "  LD (var_x),A");
}

std::string nested_elements(int depth) {
  std::string s = "barray a 4\nbyte x\nx = ";
  for (int i = 0; i < depth; ++i) s += "a[";
  s += '0';
  s.append(depth, ']');
  return s;
}

std::string nested_matrices(int depth) {
  std::string s = "bmatrix m 2 2\nbyte x\nx = ";
  for (int i = 0; i < depth; ++i) s += "m{1,";
  s += '0';
  s.append(depth, '}');
  return s;
}

// Elements nest up to a limit; deeper is refused with error 3 before any line
// for it is written, so no translator calls in as deep as the source nests.
TEST(Operand, NestingBeyondTheLimitIsRefused) {
  for (auto nested : {nested_elements, nested_matrices}) {
    const auto at_limit = translate(Target::TI85, nested(kMaxElementNesting));
    EXPECT_EQ(at_limit.console, "");
    const auto beyond = translate(Target::TI85, nested(kMaxElementNesting + 1));
    EXPECT_EQ(beyond.console, "line 3, Error#3 - Invalid variable type.\n");
    EXPECT_EQ(beyond.code.size(), 2u);  // the two equates
  }
}

// Work grows with the source: four times the nesting takes about four times
// as long (a quadratic cost would take 16 times), best of three. Both sizes
// are well past the caches, so that the ratio measures the work.
TEST(Operand, DeepNestingCompilesInLinearTime) {
  for (auto nested : {nested_elements, nested_matrices}) {
    auto seconds = [&](int depth) {
      const std::string source = nested(depth);
      double best = 1e9;
      for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        translate(Target::TI85, source);
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
        best = std::min(best, d.count());
      }
      return best;
    };
    const double small = seconds(1'600'000);
    const double large = seconds(6'400'000);
    EXPECT_LT(large / small, 9.0) << small << " s, then " << large << " s";
  }
}

}  // namespace
}  // namespace kiv
