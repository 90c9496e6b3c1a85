#include "expr/mulemw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "test_util.h"

namespace kiv {
namespace {

using testing::Lines;

// "*" and matrix elements share one copy of the multiplication routine,
// whichever needs it first.
TEST(Mulemw, OneCopyWhicheverNeedsItFirst) {
  const auto data = [](const std::string& statements) {
    const auto r = testing::translate(Target::TI85, "word p\nbmatrix m 3 4\n" + statements);
    EXPECT_EQ(r.console, "") << statements;
    return r.data;
  };
  const Lines routine = data("p = (p * 2)");
  ASSERT_EQ(std::count(routine.begin(), routine.end(), "sys_mulemw:"), 1);
  EXPECT_EQ(data("x = m{1,2}"), routine);
  EXPECT_EQ(data("p = (p * 2)\nx = m{1,2}\nx = m{0,0}\np = (p * p)"), routine);
  EXPECT_EQ(data("x = m{1,2}\np = (p * 2)\nx = m{0,0}"), routine);
}

}  // namespace
}  // namespace kiv
