// Declarations place variables back to back in the variable area, and the
// program reaches each one at its own bytes.
#include "harness.h"
#include "profile_test_util.h"

namespace e2e {
namespace {

class Declarations : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(Declarations);

TEST_P(Declarations, PackVariablesInDeclarationOrder) {
  auto run = compile_and_run(GetParam(),
                             "byte a\nword w\nbarray arr 3\nbyte b\nwarray wa 2\nbyte c\n"
                             "string s 4\nbmatrix m 3 4\nwmatrix wm 2 2\nbyte d\n"
                             "a = 1\nw = 65535\nb = 2\nc = 3\nd = 4\n");
  // A byte takes one place, a word two, and an array, string or matrix its element count times the
  // element size. So wa, two words from 7, ends at 10 and c lands on 11; m takes 3 * 4 = 12 bytes
  // from 16, which puts wm at 28.
  const std::pair<const char*, int> offsets[] = {{"a", 0},  {"w", 1},   {"arr", 3},
                                                 {"b", 6},  {"wa", 7},  {"c", 11},
                                                 {"s", 12}, {"m", 16},  {"wm", 28},
                                                 {"d", 36}};
  for (const auto& [name, offset] : offsets)
    EXPECT_EQ(run.address(std::string("var_") + name), layout(GetParam()).variable_area + offset) << name;
  EXPECT_EQ(run.byte("a"), 1);
  // 65535 fills the bytes at offsets 1 and 2, so a store one byte too high would show in arr's
  // first byte at offset 3.
  EXPECT_EQ(run.word("w"), 65535);
  EXPECT_EQ(run.byte("b"), 2);
  EXPECT_EQ(run.byte("c"), 3);
  EXPECT_EQ(run.byte("d"), 4);
  EXPECT_EQ(run.byte_element("arr", 0), 0xA5);  // untouched: still the area's fill
}

TEST_P(Declarations, VarLocStartsANewArea) {
  auto run = compile_and_run(GetParam(), "byte a\nvar_loc $8900\nbyte y\nword z\ny = 9\nz = 1027\n");
  EXPECT_EQ(run.address("var_y"), 0x8900);
  EXPECT_EQ(run.mem(0x8900), 9);
  // 1027 is $0403: its two bytes differ, so a swapped or half-written word would not match.
  EXPECT_EQ(run.mem_word(0x8901), 1027);
}

}  // namespace
}  // namespace e2e
