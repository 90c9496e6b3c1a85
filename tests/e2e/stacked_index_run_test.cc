// Element operands whose index parts were pushed by parenthesised parts, used
// together with a pushed source: every value must reach its own place.
#include "harness.h"
#include "profile_test_util.h"

namespace {

class StackedIndex : public e2e::OnEveryProfile {};
E2E_ON_EVERY_PROFILE(StackedIndex);

TEST_P(StackedIndex, StoresAndIncrementsReachTheRightElement) {
  auto run = e2e::compile_and_run(GetParam(),
                                  "barray a 4\n"
                                  "bmatrix m 3 4\n"
                                  "byte i\n"
                                  "byte v\n"
                                  "i = 1\n"
                                  "v = 40\n"
                                  "a[0] = 0\n"
                                  "a[1] = 0\n"
                                  "a[2] = 0\n"
                                  "a[(i + 1)] = (v + 2)\n"
                                  "a[(i + 0)] = 9\n"
                                  "a[(i + 0)] = (a[1] + 1)\n"
                                  "m{(i + 0),(i + 1)} = (v + 0)\n");
  EXPECT_EQ(run.byte_element("a", 0), 0);
  EXPECT_EQ(run.byte_element("a", 1), 10);
  EXPECT_EQ(run.byte_element("a", 2), 42);
  EXPECT_EQ(run.byte_element("m", 1 + 2 * 3), 40);
}

// sub loads its source first but finds the destination's and the count's
// pushed values under the start address it computes.
TEST_P(StackedIndex, SubWithPushedCountAndDestination) {
  auto run = e2e::compile_and_run(GetParam(),
                                  "string src 12\n"
                                  "string d 8\n"
                                  "string e 8\n"
                                  "byte k\n"
                                  "DADDR = var_d\n"
                                  "src = \"hello world\"\n"
                                  "k = 1\n"
                                  "sub (0 + DADDR) src 1 (k + 2)\n"
                                  "sub e src (k + 5) (k + 4)\n");
  EXPECT_EQ(run.string("d"), "ell");
  EXPECT_EQ(run.string("e"), "world");
}

// inc reads and writes the same element, so a pushed index is needed twice.
TEST(StackedIndexShell, IncOfAnElementWithAPushedIndex) {
  auto run = e2e::compile_and_run(e2e::Profile::TI85,
                                  "barray a 4\nbyte i\ni = 2\na[2] = 7\ninc a[(i + 0)]\n");
  EXPECT_EQ(run.byte_element("a", 2), 8);
}

}  // namespace
