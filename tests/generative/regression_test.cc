// Every mismatch the generated programs found, shrunk to a small program,
// with the values the user guide gives. Each row runs on every profile that
// has its statements and must match the model byte for byte; the listed
// values also hold the model to the guide. KIV_OPEN_FAULTS=1 runs the rows
// of open faults too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "check.h"

namespace generative {
namespace {

struct Row {
  const char* name;
  const char* source;
  std::vector<std::pair<const char*, const char*>> expect;  // operand, value
  const char* open_fault = nullptr;  // set while the compiler still gets it wrong
};

const Row kRows[] = {
    {"WordForWithPermanentLoopVariable",
     "perm_word pj 0\nbyte k\nword n\nk = 3\nn = 0\n"
     "for pj = 0 to k\n  n = (n + 1)\nnext\n",
     {{"pj", "4"}, {"n", "4"}}},
    {"WordForWithElementOrPointerLoopVariable",
     "warray lw 2\nword p\nbyte k\nword n\nword m\nADDR_lw = var_lw\np = ADDR_lw\nk = 3\nn = 0\nm = 0\n"
     "for lw[1] = 0 to k\n  n = (n + 1)\nnext\n"
     "for *p = 1 to k\n  m = (m + 1)\nnext\n",
     {{"lw[1]", "4"}, {"n", "4"}, {"lw[0]", "1024"}, {"m", "3"}}},
    {"ByteForWithPointerLoopVariable",
     "barray lb 2\nword p\nbyte n\nADDR_lb = var_lb\np = ADDR_lb\nn = 0\n"
     "for ^p = 1 to 3\n  n = (n + 1)\nnext\n",
     {{"lb[0]", "4"}, {"n", "3"}}},
    {"ForLimitThroughAPushedAddress",
     "barray ix 2\nword p\nbyte i\nbyte n\nADDR_ix = var_ix\n"
     "ix[0] = 9\nix[1] = 3\np = ADDR_ix\nn = 0\n"
     "for i = 0 to ^(p + 1)\n  n = (n + 1)\nnext\n",
     {{"i", "4"}, {"n", "4"}}},
    {"ForLimitElementWithPushedIndex",
     "barray ix 4\nbyte b\nword j\nbyte i\nword n\nbyte m\nix[2] = 3\nb = 6\nn = 0\nm = 0\n"
     "for j = 0 to ix[(b mod 4)]\n  n = (n + 1)\nnext\n"
     "for i = 1 to ix[(b mod 4)]\n  m = (m + 1)\nnext\n",
     {{"j", "4"}, {"n", "4"}, {"i", "4"}, {"m", "3"}}},
    {"ParenthesisedAssignmentLeavesTheStoredValue",
     "warray wa 4\nwarray pa 2\nword w0\nword w1\nword w2\nbyte k\nADDR_wa = var_wa\n"
     "k = 2\nw0 = 4660\npa[1] = ADDR_wa\n"
     "w1 = (wa[k] = w0)\nw2 = (*pa[1] = 1234)\n",
     {{"w1", "4660"}, {"wa[2]", "4660"}, {"w2", "1234"}, {"wa[0]", "53764"}}},
    {"ModWithElementOfPushedIndex",
     "word w\nbmatrix m 2 4\nbyte b\nm{1,3} = 7\nb = 1\n"
     "w = ((b + 1001) mod m{b,(3 + 0)})\n",
     {{"w", "1"}}},
    {"SubStartAndCountThroughPushedParts",
     "string s 8\nstring d 8\nstring e 8\nbarray ix 4\nbyte b\nword p\nADDR_ix = var_ix\n"
     "s = \"abcdef\"\nix[1] = 3\nb = 5\np = ADDR_ix\n"
     "sub d s 1 ix[(b mod 4)]\nsub e s ^(p + 1) ^(p + 1)\n",
     {{"d", "\"bcd\""}, {"e", "\"def\""}}},
    {"ShortConstantsAbove255AreWords",
     "word w\nwarray wa 2\nword p\nADDR_wa = var_wa\np = ADDR_wa\n"
     "w = 867\nwa[1] = 300\n*p = 813\n",
     {{"w", "867"}, {"wa[1]", "300"}, {"wa[0]", "11523"}}},
    // -O: a byte widened to HL straight from memory must not leave A taken for that byte.
    {"ByteWidenedFromMemoryLeavesANotHoldingIt",
     "byte b1\nbyte b0\nword w1\nword w2\nword p\nbarray ba 4\nbyte i\nADDR_b1 = var_b1\n"
     "p = ADDR_b1\n^p = 200\nb0 = 9\nw1 = b1\nw2 = b1\n"
     "i = 2\n^p = 3\nb0 = 7\nba[b1] = 5\nw2 = (w2 + b1)\n",
     {{"w1", "200"}, {"w2", "203"}, {"ba[3]", "5"}}},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class Regression : public ::testing::TestWithParam<Row> {};
INSTANTIATE_TEST_SUITE_P(Table, Regression, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Regression, MatchesTheGuide) {
  const Row& row = GetParam();
  if (row.open_fault && !std::getenv("KIV_OPEN_FAULTS")) GTEST_SKIP() << "open fault: " << row.open_fault;
  Outcome o = check_program(row.source);
  ASSERT_TRUE(o.valid()) << o.report();
  for (const auto& [what, want] : row.expect) EXPECT_EQ(model_value(o.model, what), want) << what;
  EXPECT_TRUE(o.matches()) << row.source << o.report();
}

}  // namespace
}  // namespace generative
