// sprite and circle on every calculator, judged by the whole screen: the
// shells draw through their pixel routines, the TI-86 into its screen memory,
// the TI-83 into its graph buffer, which it then shows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "profile_test_util.h"

namespace e2e {
namespace {

class SpriteAndCircle : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(SpriteAndCircle);

bool shell(Profile p) { return facts(p).relocated; }

// The TI-83 shows its whole graph buffer, where the variables live by
// default: they go to a spare area, and the buffer starts clear.
RunResult run_drawing(Profile p, const std::string& kiv, const std::string& data = "") {
  RunOptions options;
  options.variable_area_fill = 0;
  return compile_and_run(p, "var_loc $8265\n" + kiv + data, options);
}

constexpr const char* kSpriteData =
    "  RET\n"
    "SPR:\n"
    "  .db 5,3\n"
    "  .db $A8,$F8,$50\n"  // #.#.#  #####  .#.#.
    "WIDE:\n"
    "  .db 8,2\n"
    "  .db $FF,$81\n";     // ########  #......#

const std::vector<std::string> kSpr = {"#.#.#", "#####", ".#.#."};
const std::vector<std::string> kWide = {"########", "#......#"};

// Draws a sprite into the expected pixels as the routine does: its whole
// rectangle replaced, what falls off the screen left out.
void draw(Pixels& on, const std::vector<std::string>& rows, int left, int top, int width) {
  for (int dy = 0; dy < static_cast<int>(rows.size()); ++dy)
    for (int dx = 0; dx < static_cast<int>(rows[dy].size()); ++dx) {
      const int x = left + dx, y = top + dy;
      if (x >= width || y >= 64) continue;
      if (rows[dy][dx] == '#') on.insert({x, y});
      else on.erase({x, y});
    }
}

// A later sprite replaces the earlier one's pixels in its rectangle, 0 bits
// included, and rows go down the screen from the top-left corner.
TEST_P(SpriteAndCircle, SpritesReplaceTheirRectangleFromTheTopLeft) {
  const Profile p = GetParam();
  const int width = facts(p).screen_width;
  auto run = run_drawing(p,
                         "byte x\nbyte y\nx = 8\ny = 11\n"
                         "sprite 6 10 WIDE\nsprite 0 0 SPR\nsprite x y SPR\nsprite 45 60 SPR\n",
                         kSpriteData);
  Pixels on;
  draw(on, kWide, 6, 10, width);
  draw(on, kSpr, 0, 0, width);
  draw(on, kSpr, 8, 11, width);
  draw(on, kSpr, 45, 60, width);
  EXPECT_EQ(run.screen_picture(), picture_of(on, p));
}

// Off the right or bottom edge the TI-83 and TI-86 leave out what does not
// fit; a corner off the screen draws nothing. (The shells do not clip.)
TEST_P(SpriteAndCircle, SystemSpritesAreClippedAtTheEdges) {
  const Profile p = GetParam();
  if (shell(p)) GTEST_SKIP() << "the shells' sprite routine does not clip";
  const int width = facts(p).screen_width;
  const std::string right = std::to_string(width - 3);
  auto run = run_drawing(p, "sprite " + right + " 5 WIDE\nsprite 20 63 WIDE\nsprite 200 5 SPR\n"
                            "sprite 3 64 SPR\n", kSpriteData);
  Pixels on;
  draw(on, kWide, width - 3, 5, width);
  draw(on, kWide, 20, 63, width);
  EXPECT_EQ(run.screen_picture(), picture_of(on, p));
}

// A circle's steps (h, l), mirrored eight ways around (x, y), y counted from
// the bottom; points off the screen are left out.
Pixels circle(int x, int y, const std::vector<std::pair<int, int>>& steps, int width) {
  Pixels on;
  for (auto [h, l] : steps)
    for (int sx : {-1, 1})
      for (int sy : {-1, 1})
        for (auto [dx, dy] : {std::pair{sx * h, sy * l}, std::pair{sx * l, sy * h}}) {
          const int px = (x + dx) & 0xFF, py = (y + dy) & 0xFF;
          if (px < width && py < 64) on.insert({px, 63 - py});
        }
  return on;
}

// The outline of radius 10 takes both kinds of step; radius 0 is the centre.
TEST_P(SpriteAndCircle, CircleSetsTheOutlineOfItsSteps) {
  const Profile p = GetParam();
  const int width = facts(p).screen_width;
  auto run = run_drawing(p, "byte r\nr = 10\ncircle 30 30 3\ncircle 70 30 r\ncircle 5 60 0\n");
  Pixels on = circle(30, 30, {{0, 3}, {1, 3}, {2, 2}}, width);
  for (auto xy : circle(70, 30, {{0, 10}, {1, 10}, {2, 10}, {3, 9}, {4, 9}, {5, 8}, {6, 8}, {7, 7}}, width))
    on.insert(xy);
  on.insert({5, 3});
  EXPECT_EQ(run.screen_picture(), picture_of(on, p));
}

// Near a corner the TI-83 and TI-86 plot only the points on the screen.
TEST_P(SpriteAndCircle, SystemCirclesLeaveOutPointsOffTheScreen) {
  const Profile p = GetParam();
  if (shell(p)) GTEST_SKIP() << "the shells' circle does not clip";
  const int width = facts(p).screen_width;
  auto run = run_drawing(p, "circle 2 61 5\n");
  EXPECT_EQ(run.screen_picture(),
            picture_of(circle(2, 61, {{0, 5}, {1, 5}, {2, 4}, {3, 4}, {4, 3}}, width), p));
}

}  // namespace
}  // namespace e2e
