#include "preprocessor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "test_util.h"

namespace kiv {
namespace {

using testing::Lines;
using testing::translate;

TEST(Preprocessor, EchoCommentPrecedesEveryStatementLine) {
  LineSink sink;
  std::ostringstream console;
  State st(profile_for(Target::TI85), sink, console);
  st.line_number = 7;
  preprocess(st, " cls");
  st.line_number = 8;
  preprocess(st, "bogus");
  EXPECT_EQ(sink.lines, (Lines{"; line 7 : cls", "  ROM_CALL(CLEARLCD)", "; line 8 :bogus"}));
  EXPECT_EQ(console.str(), "line 8, Error#7 - Unrecongnized command.\n");
}

TEST(Preprocessor, PartsAreTranslatedFromTheRightInnermostFirst) {
  // Each (goto x) writes its jump when it is translated, so the jumps show the order.
  auto r = translate(Target::TI83, "goto ((goto a) (goto b)) (goto c)");
  ASSERT_GE(r.code.size(), 3u);
  EXPECT_EQ(r.code[0], "  JP c");
  EXPECT_EQ(r.code[1], "  JP b");
  EXPECT_EQ(r.code[2], "  JP a");
  // The outer part became "byte byte", a declaration; the line is then "goto byte byte".
  EXPECT_EQ(r.code.back(), "  JP byte byte");
}

TEST(Preprocessor, QuotedTextsBecomeConstantsNumberedFromTheRight) {
  auto r = translate(Target::TI83, "goto \"a (b)\" \"c d\"");
  EXPECT_EQ(r.code, Lines{"  JP STR1 STR0"});
}

TEST(Preprocessor, PartWithNoValueIsReplacedByByte) {
  auto r = translate(Target::TI83, "goto (cls)");
  EXPECT_EQ(r.code, (Lines{"  CALL sys_clrlcdfull", "  JP byte"}));
}

TEST(Preprocessor, UnpairedCharactersStayInTheLine) {
  EXPECT_EQ(translate(Target::TI83, "goto a)b").code, Lines{"  JP a)b"});
  EXPECT_EQ(translate(Target::TI83, "goto (a").code, Lines{"  JP (a"});
  EXPECT_EQ(translate(Target::TI83, "goto a\"b").code, Lines{"  JP a\"b"});
}

}  // namespace
}  // namespace kiv

namespace kiv {
namespace {

TEST(Preprocessor, NestedExpressionDispatchOrder) {
  // c - d first, then a + b, then word * word, then the assignment of the product.
  auto r = testing::translate(Target::TI83,
                              "word a\nword b\nword c\nword d\nword x\nx = ((a + b) * (c - d))");
  const testing::Lines expected_start = {
      "var_a  =  PLOTSSCREEN + 0", "var_b  =  PLOTSSCREEN + 2", "var_c  =  PLOTSSCREEN + 4",
      "var_d  =  PLOTSSCREEN + 6", "var_x  =  PLOTSSCREEN + 8", "  LD HL,(var_c)"};
  ASSERT_GE(r.code.size(), expected_start.size());
  EXPECT_EQ(testing::Lines(r.code.begin(), r.code.begin() + 6), expected_start);
  auto find = [&](const std::string& line) {
    return std::find(r.code.begin(), r.code.end(), line) - r.code.begin();
  };
  EXPECT_LT(find("  LD HL,(var_d)"), find("  LD HL,(var_a)"));
  EXPECT_LT(find("  LD HL,(var_b)"), find("  CALL sys_mulemw"));
  EXPECT_EQ(r.code.back(), "  LD (var_x),HL");
  EXPECT_EQ(r.console, "");
}

}  // namespace
}  // namespace kiv
