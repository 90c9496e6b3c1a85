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

// inc reads and writes the same element, so a pushed index is needed twice.
TEST(StackedIndexShell, IncOfAnElementWithAPushedIndex) {
  auto run = e2e::compile_and_run(e2e::Profile::TI85,
                                  "barray a 4\nbyte i\ni = 2\na[2] = 7\ninc a[(i + 0)]\n");
  EXPECT_EQ(run.byte_element("a", 2), 8);
}

}  // namespace
