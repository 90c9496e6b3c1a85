// pt_on, pt_off, pt_xor, sprite and circle, judged by the whole screen.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "profile_test_util.h"

namespace e2e {
namespace {


// Point and circle coordinates count y from the bottom, as FIND_PIXEL and
// the system point routine do.
std::pair<int, int> point(int x, int y) { return {x, 63 - y}; }

void expect_screen(const RunResult& run, Profile p, const Pixels& on) {
  EXPECT_EQ(run.screen_picture(), picture_of(on, p));
}

class Points : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(Points);

TEST_P(Points, EachStatementChangesExactlyItsPixel) {
  const struct {
    const char* name;
    const char* kiv;
    Pixels on;
  } cases[] = {
      {"pt_on", "pt_on 10 5\n", {point(10, 5)}},
      {"pt_on at the corners and both sides of a byte",
       "pt_on 0 0\npt_on 94 63\npt_on 7 20\npt_on 8 20\n",
       {point(0, 0), point(94, 63), point(7, 20), point(8, 20)}},
      {"pt_off", "pt_on 15 30\npt_on 16 30\npt_on 15 31\npt_off 15 30\npt_off 17 30\n",
       {point(16, 30), point(15, 31)}},
      {"pt_xor", "pt_on 40 40\npt_xor 40 40\npt_xor 41 40\npt_xor 42 40\npt_xor 42 40\n",
       {point(41, 40)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = compile_and_run(GetParam(), c.kiv);
    expect_screen(run, GetParam(), c.on);
  }
}

// The matrix element forms change BC; the x already in B must survive a y
// taken from a matrix, as it survives a popped or pointed-to y.
TEST_P(Points, XSurvivesTheLoadOfY) {
  auto run = compile_and_run(GetParam(),
                             "bmatrix m 2 2\nbyte r\nword p\nm{1,1} = 12\nr = 3\np = $8900\n"
                             "^p = 44\npt_on 50 m{1,1}\npt_xor 60 (r + 1)\npt_on 70 ^p\n");
  expect_screen(run, GetParam(), {point(50, 12), point(60, 4), point(70, 44)});
}

// sprite and its routine are the same on the three shells; the routine
// mirrors y before it asks FIND_PIXEL, so a sprite's y counts rows from the
// top and its rows go down the screen.
class Sprite : public ::testing::TestWithParam<Profile> {};
INSTANTIATE_TEST_SUITE_P(Shells, Sprite, ::testing::Values(Profile::TI85, Profile::TI82_ASH),
                         [](const auto& info) { return profile_name(info.param); });

constexpr const char* kSpriteData =
    "  RET\n"
    "SPR:\n"
    "SPRITE:\n"
    "  .db 5,3\n"
    "  .db $A8,$F8,$50\n";  // #.#.#  #####  .#.#.

// Adds the set pixels of SPR drawn with its top left corner at (left, top).
void add_sprite(Pixels& on, int left, int top) {
  const char* rows[] = {"#.#.#", "#####", ".#.#."};
  for (int dy = 0; dy < 3; ++dy)
    for (int dx = 0; dx < 5; ++dx)
      if (rows[dy][dx] == '#') on.insert({left + dx, top + dy});
}

TEST_P(Sprite, ReplacesItsRectangleFromTheTopLeft) {
  // (7, row 10) lies under a 0 bit and is cleared; (11, row 10) is just
  // right of the sprite and (6, row 13) just below it.
  auto run = compile_and_run(GetParam(),
                             std::string("pt_on 7 53\npt_on 11 53\npt_on 6 50\n"
                                         "sprite 6 10 SPR\nsprite 0 0 SPR\n") +
                                 kSpriteData);
  Pixels on = {{11, 10}, {6, 13}};
  add_sprite(on, 6, 10);
  add_sprite(on, 0, 0);
  expect_screen(run, GetParam(), on);
}

// The matrix element forms change BC: the coordinates already loaded must
// survive a later operand taken from a matrix, the data address included.
TEST_P(Sprite, CoordinatesSurviveMatrixOperands) {
  auto run = compile_and_run(GetParam(),
                             std::string("bmatrix m 2 2\nwmatrix wm 2 2\nm{1,0} = 30\n"
                                         "wm{0,1} = SPRITE\nsprite 40 m{1,0} SPR\n"
                                         "sprite 60 5 wm{0,1}\n") +
                                 kSpriteData);
  Pixels on;
  add_sprite(on, 40, 30);
  add_sprite(on, 60, 5);
  expect_screen(run, GetParam(), on);
}

// circle exists on the TI-85 only.
TEST(Circle, RadiusZeroSetsTheCentreOnly) {
  auto run = compile_and_run(Profile::TI85, "circle 20 30 0\n");
  expect_screen(run, Profile::TI85, {point(20, 30)});
}

// Each circle is its octant's steps (h, l), as the routine's lines compute
// them, mirrored eight ways; radius 10 takes both kinds of step with
// decision values that the constants 6 and 10 decide. pt_on shares the
// pixel routine.
TEST(Circle, SetsTheOutlineOfItsSteps) {
  auto run = compile_and_run(Profile::TI85, "circle 30 30 3\ncircle 80 30 10\npt_on 120 5\n");
  const struct {
    int x, y;
    std::vector<std::pair<int, int>> steps;
  } circles[] = {
      {30, 30, {{0, 3}, {1, 3}, {2, 2}}},
      {80, 30, {{0, 10}, {1, 10}, {2, 10}, {3, 9}, {4, 9}, {5, 8}, {6, 8}, {7, 7}}},
  };
  Pixels on = {point(120, 5)};
  for (const auto& c : circles)
    for (auto [h, l] : c.steps)
      for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
          on.insert(point(c.x + sx * h, c.y + sy * l));
          on.insert(point(c.x + sx * l, c.y + sy * h));
        }
  expect_screen(run, Profile::TI85, on);
}

}  // namespace
}  // namespace e2e
