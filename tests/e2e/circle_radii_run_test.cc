// circle, radius by radius on the TI-85: every pixel of every radius that
// fits the screen is pinned, so a change of any constant of the circle
// routine shows as a changed outline.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "harness.h"

namespace e2e {
namespace {

constexpr int kCentreX = 64;
constexpr int kCentreY = 31;  // counted from the bottom, as circle counts y

// A circle's first octant: the i-th number is the y step l of the point
// (centre x + i, centre y + l). The routine plots i = 0 up to the first i
// that reaches its l, and mirrors each point eight ways. The steps are the
// routine's own, recorded from its runs: they differ from a true circle
// where the routine rounds, and any change of its decision constants moves
// some of them.
const struct {
  int radius;
  const char* steps;
} kRadii[] = {
    {0, "0"},
    {1, "1 0"},
    {2, "2 2 1"},
    {3, "3 3 2"},
    {4, "4 4 3 2"},
    {5, "5 5 4 4 3"},
    {6, "6 6 6 5 4"},
    {7, "7 7 7 6 5 4"},
    {8, "8 8 8 7 7 6 5"},
    {9, "9 9 9 8 8 7 6"},
    {10, "10 10 10 9 9 8 8 7"},
    {11, "11 11 11 11 10 10 9 8 7"},
    {12, "12 12 12 12 11 11 10 10 9 8"},
    {13, "13 13 13 13 12 12 11 11 10 9"},
    {14, "14 14 14 14 13 13 13 12 11 10 9"},
    {15, "15 15 15 15 14 14 14 13 13 12 11 10"},
    {16, "16 16 16 16 15 15 15 14 14 13 12 11"},
    {17, "17 17 17 17 16 16 16 15 15 14 14 13 12"},
    {18, "18 18 18 18 18 17 17 16 16 15 15 14 13 12"},
    {19, "19 19 19 19 19 18 18 18 17 17 16 15 14 14 13"},
    {20, "20 20 20 20 20 19 19 19 18 18 17 17 16 15 14"},
    {21, "21 21 21 21 21 20 20 20 19 19 18 18 17 16 15 14"},
    {22, "22 22 22 22 22 21 21 21 20 20 19 19 18 18 17 16 15"},
    {23, "23 23 23 23 23 22 22 22 21 21 21 20 19 19 18 17 16"},
    {24, "24 24 24 24 24 23 23 23 23 22 22 21 21 20 19 18 18 17"},
    {25, "25 25 25 25 25 24 24 24 24 23 23 22 22 21 21 20 19 18 17"},
    {26, "26 26 26 26 26 25 25 25 25 24 24 23 23 22 22 21 20 19 18"},
    {27, "27 27 27 27 27 27 26 26 26 25 25 25 24 24 23 22 22 21 20 19"},
    {28, "28 28 28 28 28 28 27 27 27 26 26 26 25 25 24 23 23 22 21 20 19"},
    {29, "29 29 29 29 29 29 28 28 28 28 27 27 26 26 25 25 24 23 23 22 21 20"},
    {30, "30 30 30 30 30 30 29 29 29 29 28 28 27 27 26 26 25 25 24 23 22 21"},
    {31, "31 31 31 31 31 31 30 30 30 30 29 29 29 28 28 27 26 26 25 24 23 23 22"},
};

// The outline as screen pixels (x, row), row 0 at the top.
std::set<std::pair<int, int>> outline(const char* steps) {
  std::set<std::pair<int, int>> on;
  auto plot = [&](int dx, int dy) { on.insert({kCentreX + dx, 63 - (kCentreY + dy)}); };
  std::istringstream in(steps);
  int h = 0;
  for (int l; in >> l; ++h)
    for (int sx : {1, -1})
      for (int sy : {1, -1}) {
        plot(sx * h, sy * l);
        plot(sx * l, sy * h);
      }
  return on;
}

TEST(CircleRadii, EachRadiusSetsExactlyItsRecordedOutline) {
  for (const auto& c : kRadii) {
    SCOPED_TRACE("radius " + std::to_string(c.radius));
    auto run = compile_and_run(Profile::TI85, "circle " + std::to_string(kCentreX) + " " +
                                                  std::to_string(kCentreY) + " " +
                                                  std::to_string(c.radius) + "\n");
    EXPECT_EQ(run.screen_picture(), picture_of(outline(c.steps), Profile::TI85));
  }
}

}  // namespace
}  // namespace e2e
