#include "vars/declarations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util.h"
#include "vars/lookups.h"

namespace kiv {
namespace {

using testing::Lines;
using testing::Session;
using testing::translate;

TEST(Declarations, EquatesPackVariablesBackToBack) {
  EXPECT_EQ(translate(Target::TI85, "byte a\nword b\nbyte c").code,
            (Lines{"var_a  =  GRAPH_MEM + 0", "var_b  =  GRAPH_MEM + 1",
                   "var_c  =  GRAPH_MEM + 3"}));
  for (Target t : {Target::TI83, Target::TI86})
    EXPECT_EQ(translate(t, "byte a\nword b").code,
              (Lines{"var_a  =  PLOTSSCREEN + 0", "var_b  =  PLOTSSCREEN + 1"}));
  EXPECT_EQ(translate(Target::TI82_ASH, "byte a\nvar_loc AREA2\nbyte t\nbyte u").code,
            (Lines{"var_a  =  GRAPH_MEM + 0", "var_t  =  AREA2 + 0", "var_u  =  AREA2 + 1"}));
}

struct DeclCase {
  const char* statement;
  const char* equate;
  int size;
  const char* name;
  char kind;
  const char* type;
};

TEST(Declarations, SizesKindsAndTypes) {
  const DeclCase cases[] = {
      {"byte x", "var_x  =  GRAPH_MEM + 0", 1, "x", 'b', "byte"},
      {"word w", "var_w  =  GRAPH_MEM + 0", 2, "w", 'w', "word"},
      {"byte x y", "var_x y  =  GRAPH_MEM + 0", 1, "x y", 'b', "byte"},
      {"word   w2", "var_w2  =  GRAPH_MEM + 0", 2, "w2", 'w', "word"},
      {"word v ", "var_v  =  GRAPH_MEM + 0", 2, "v", 'w', "word"},
      {"byte", "var_  =  GRAPH_MEM + 0", 1, "", 'b', "byte"},
      {"barray s 10", "var_s  =  GRAPH_MEM + 0", 10, "s", 'b', "barray"},
      {"string t 2.9", "var_t  =  GRAPH_MEM + 0", 2, "t", 'b', "barray"},
      {"warray w 10", "var_w  =  GRAPH_MEM + 0", 20, "w", 'w', "warray"},
      {"bmatrix m 3 4", "var_m  =  GRAPH_MEM + 0", 12, "m", 'b', "bmatrix 3"},
      {"wmatrix m 3.0 4", "var_m  =  GRAPH_MEM + 0", 24, "m", 'w', "wmatrix 3.0"},
      {"barray z 0", "var_z  =  GRAPH_MEM + 0", 0, "z", 'b', "barray"},
      // Sizes are 16-bit: 2 x 40000 wraps to 14464.
      {"warray big 40000", "var_big  =  GRAPH_MEM + 0", 14464, "big", 'w', "warray"},
  };
  for (const DeclCase& c : cases) {
    SCOPED_TRACE(c.statement);
    Session r(Target::TI85);
    EXPECT_EQ(r.lines(c.statement), Lines{c.equate});
    EXPECT_EQ(r.st.offset, c.size);
    ASSERT_EQ(r.st.vars.size(), 1u);
    ASSERT_NE(r.st.vars.find(c.name), nullptr);
    const VarEntry& e = *r.st.vars.find(c.name);
    EXPECT_EQ(e.name, c.name);
    EXPECT_EQ(testing::kind_letter(e.kind), c.kind);
    EXPECT_EQ(testing::type_text(e.type), c.type);
    EXPECT_EQ(r.console(), "");
  }
}

TEST(Declarations, OffsetCounterIsSixteenBitAndWraps) {
  Session r(Target::TI85);
  EXPECT_EQ(r.lines("barray a 32767\nbarray b 2\nbyte c"), (Lines{"var_a  =  GRAPH_MEM + 0", "var_b  =  GRAPH_MEM + 32767",
                             "var_c  =  GRAPH_MEM + -32767"}));
}

TEST(Declarations, SizeThatIsNoNumberIsReported) {
  // Words that only look numeric ("5-", "1e") are no decimal numbers either.
  for (const char* statement : {"barray a N", "warray a", "bmatrix m D1 4", "wmatrix m 3 x",
                                "barray a 5-", "string s 1e", "bmatrix m 2 +"}) {
    SCOPED_TRACE(statement);
    Session r(Target::TI85);
    r.declare(statement);
    EXPECT_EQ(r.console(), "line 1, Error#3 - Invalid variable type.\n");
    EXPECT_EQ(r.st.vars.size(), 1u);  // still declared, so later lines find it
  }
  for (const char* statement : {"barray a 0", "barray a 0.5", "barray a 65536", "string s 1e1"}) {
    SCOPED_TRACE(statement);
    Session r(Target::TI85);
    r.declare(statement);
    EXPECT_EQ(r.console(), "");  // decimal numbers that count as 0 (or wrap) are fine
  }
  Session m(Target::TI85);
  m.declare("bmatrix m D1 4");
  ASSERT_NE(m.st.vars.find("m"), nullptr);
  EXPECT_TRUE(m.st.vars.find("m")->type.is(VarType::Shape::ByteMatrix));
  EXPECT_EQ(m.st.vars.find("m")->type.first_dimension, "D1");
}

TEST(Declarations, LaterEntryAndLongNamesAreFound) {
  const std::string long_name = "speed_of_the_player_ship";  // 24 characters
  Session r(Target::TI85);
  const Lines code = r.lines("byte v\nword v\nword " + long_name);
  EXPECT_EQ(kind_of(r.st, "v"), ValueKind::Word);
  EXPECT_EQ(kind_of(r.st, long_name), ValueKind::Word);
  EXPECT_EQ(code.back(), "var_" + long_name + "  =  GRAPH_MEM + 3");
}

TEST(Declarations, TableGrowsPastOneHundredTwentyFive) {
  std::string source;
  for (int i = 0; i < 300; ++i) source += "word w" + std::to_string(i) + "\n";
  Session r(Target::TI83);
  const Lines code = r.lines(source);
  EXPECT_EQ(r.st.vars.size(), 300u);
  EXPECT_EQ(r.st.offset, 600);
  EXPECT_EQ(kind_of(r.st, "w299"), ValueKind::Word);
  EXPECT_EQ(code.back(), "var_w299  =  PLOTSSCREEN + 598");
}

}  // namespace
}  // namespace kiv
