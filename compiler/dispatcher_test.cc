#include "dispatcher.h"

#include <gtest/gtest.h>

#include "test_util.h"

namespace kiv {
namespace {

using testing::kAllTargets;
using testing::Lines;
using testing::translate;

const char* const kUnknown = "line 1, Error#7 - Unrecongnized command.\n";

// One keyword, its lines per target ("" = the target lacks it: error 7, no line).
struct InlineCase {
  const char* statement;
  PerTarget<const char*> lines;
};

const InlineCase kInlineCases[] = {
    {"cls", {"  ROM_CALL(CLEARLCD)", "  ROM_CALL(CLEARLCD)", "  ROM_CALL(CLEARLCD)",
             "  CALL sys_clrlcdfull", "  CALL sys_clrlcdfull"}},
    {"cleartext", {"  ROM_CALL(CLEARTEXT)", "  ROM_CALL(CLEARTEXT)", "  ROM_CALL(CLEARTEXT)", "", ""}},
    {"goto loop", {"  JUMP_(loop)", "  JUMP_(loop)", "  JUMP_(loop)", "  JP loop", "  JP loop"}},
    {"gosub  sub1", {"  CALL_( sub1)", "  CALL_( sub1)", "  CALL_( sub1)", "  CALL  sub1",
                     "  CALL  sub1"}},
    {"normal", {"  RES 3,(IY+05)", "  RES 3,(IY+05)", "  RES 3,(IY+05)",
                "  RES textinverse,(IY+textflags)", "  RES 3,(IY+05)"}},
    {"reVERSE", {"  SET 3,(IY+05)", "  SET 3,(IY+05)", "  SET 3,(IY+05)",
                 "  SET textinverse,(IY+textflags)", "  SET 3,(IY+05)"}},
    {"alttext_on", {"  SET 1,(IY+$0D)", "  SET 1,(IY+$0D)", "  SET 1,(IY+$0D)",
                    "  SET APPTEXTSAVE,(IY+APPFLAGS)", "  SET 1,(IY+$0D)"}},
    {"alttext_off", {"  RES 1,(IY+$0D)", "  RES 1,(IY+$0D)", "  RES 1,(IY+$0D)",
                     "  RES APPTEXTSAVE,(IY+APPFLAGS)", "  RES 1,(IY+$0D)"}},
    {"apd_on", {"  LD (IY+8),$8C", "  LD (IY+8),$8C", "  LD (IY+8),$8C",
                "  SET INDICONLY,(IY+INDICFLAGS)", "  SET INDICONLY,(IY+INDICFLAGS)"}},
    {"apd_reset", {"  CALL $0115", "  CALL $0115", "  CALL $0115", "", ""}},
    {"apd_off", {"  LD (IY+8),$84", "  LD (IY+8),$84", "  LD (IY+8),$84",
                 "  RES INDICONLY,(IY+INDICFLAGS)", "  RES INDICONLY,(IY+INDICFLAGS)"}},
    {"altgraph_on", {"", "  SET 1,(IY+14)", "  SET 1,(IY+14)", "", ""}},
    {"altgraph_off", {"", "  RES 1,(IY+14)", "  RES 1,(IY+14)", "", ""}},
    // "$0D": a bare 0D would read as decimal 0, the wrong flag byte.
    {"scroll_on", {"  SET 2,(IY+$0D)", "  SET 2,(IY+$0D)", "  SET 2,(IY+$0D)",
                   "  SET APPAUTOSCROLL,(IY+APPFLAGS)", "  SET 2,(IY+$0D)"}},
    {"scroll_off", {"  RES 2,(IY+$0D)", "  RES 2,(IY+$0D)", "  RES 2,(IY+$0D)",
                    "  RES APPAUTOSCROLL,(IY+APPFLAGS)", "  RES 2,(IY+$0D)"}},
    {"clrgraph_on", {"  SET 0,(IY+03)", "  SET 0,(IY+03)", "  SET 0,(IY+03)",
                     "  SET GRAPHDRAW,(IY+GRAPHFLAGS)", "  SET 0,(IY+03)"}},
    {"clrgraph_off", {"  RES 0,(IY+03)", "  RES 0,(IY+03)", "  RES 0,(IY+03)",
                      "  RES GRAPHDRAW,(IY+GRAPHFLAGS)", "  RES 0,(IY+03)"}},
    {"chk_on", {"  LD HL,ZS_BITS|  SET 0,(HL)", "  LD HL,ZS_BITS|  SET 0,(HL)",
                "  LD HL,ZS_BITS|  SET 0,(HL)", "", ""}},
    {"chk_off", {"  LD HL,ZS_BITS|  RES 0,(HL)", "  LD HL,ZS_BITS|  RES 0,(HL)",
                 "  LD HL,ZS_BITS|  RES 0,(HL)", "", ""}},
    {"warp_on", {"  LD HL,ZS_BITS|  SET 1,(HL)", "  LD HL,ZS_BITS|  SET 1,(HL)",
                 "  LD HL,ZS_BITS|  SET 1,(HL)", "", ""}},
    {"warp_off", {"  LD HL,ZS_BITS|  RES 1,(HL)", "  LD HL,ZS_BITS|  RES 1,(HL)",
                  "  LD HL,ZS_BITS|  RES 1,(HL)", "", ""}},
    {"writeto_lcd", {"", "", "", "    RES TEXTWRITE,(IY+SGRFLAGS)", "    RES TEXTWRITE,(IY+SGRFLAGS)"}},
    {"writeto_mem", {"", "", "", "    SET TEXTWRITE,(IY+SGRFLAGS)", "    SET TEXTWRITE,(IY+SGRFLAGS)"}},
    {"power_down", {"  LD A,$01|  OUT (3),A|  HALT|  LD A,$0B|  OUT (3),A",
                    "  LD A,$01|  OUT (3),A|  HALT|  LD A,$0B|  OUT (3),A",
                    "  LD A,$01|  OUT (3),A|  HALT|  LD A,$0B|  OUT (3),A", "", ""}},
};

Lines split_lines(const char* joined) {
  Lines out;
  std::string s = joined;
  if (s.empty()) return out;
  std::size_t start = 0;
  for (std::size_t bar; (bar = s.find('|', start)) != std::string::npos; start = bar + 1)
    out.push_back(s.substr(start, bar - start));
  out.push_back(s.substr(start));
  return out;
}

TEST(Dispatcher, InlineStatementsPerProfile) {
  for (const InlineCase& c : kInlineCases) {
    for (Target t : kAllTargets) {
      SCOPED_TRACE(std::string(c.statement) + " on " + std::string(profile_for(t).program));
      auto r = translate(t, c.statement);
      const char* expected = c.lines[index_of(t)];
      EXPECT_EQ(r.code, split_lines(expected));
      EXPECT_EQ(r.console, *expected ? "" : kUnknown);
    }
  }
}

TEST(Dispatcher, StatementsAProfileLacksAreUnknown) {
  const char* const os_lacks[] = {"inc x", "dec x", "rand", "get_rand", "save_rand",
                                  "sprite a b c", "circle a b c"};
  for (Target t : testing::kSystems)
    for (const char* s : os_lacks) {
      auto r = translate(t, s);
      EXPECT_EQ(r.console, kUnknown) << s;
      EXPECT_TRUE(r.code.empty()) << s;
    }
  for (Target t : {Target::TI82_OSHELL, Target::TI82_ASH})
    EXPECT_EQ(translate(t, "circle 1 2 3").console, kUnknown);
}

TEST(Dispatcher, OperatorNeedsExactlyOneBlankAndUnknownWordsReport) {
  // Two blanks make the second word empty; x is no keyword.
  EXPECT_EQ(translate(Target::TI85, "x  mod y").console, kUnknown);
  EXPECT_EQ(translate(Target::TI85, "frobnicate").console, kUnknown);
  // An operator as second word wins over a keyword first word.
  EXPECT_NE(translate(Target::TI85, "goto = 3").code, Lines{"  JUMP_(= 3)"});
}

TEST(Dispatcher, VarLocSetsAreaAndRestartsOffset) {
  testing::Session s(Target::TI85);
  s.st.offset = 17;
  dispatch(s.st, "var_loc AREA2", true);
  EXPECT_EQ(s.st.area, "AREA2");
  EXPECT_EQ(s.st.offset, 0);
  EXPECT_TRUE(s.written().empty());
}

}  // namespace
}  // namespace kiv
