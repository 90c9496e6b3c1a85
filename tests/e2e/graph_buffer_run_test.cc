// On the TI-83 the system's point routine draws into the graph buffer as
// well as the screen, and the graph buffer is where the variables lie unless
// var_loc moves them: drawing overwrites them, as on the calculator.
#include <gtest/gtest.h>

#include "harness.h"

namespace e2e {
namespace {

TEST(GraphBufferTi83, DrawingOverwritesTheVariablesThere) {
  const std::string draws = "byte x\nbyte y\nx = 5\ny = 7\npt_on 0 63\npt_on 9 63\n";
  Compilation c = compile(Profile::TI83, draws + "  RET\n");
  ASSERT_TRUE(c.ok) << c.console;
  EXPECT_NE(c.console.find("prog.kiv:5: warning: `pt_on` draws into the graph buffer"),
            std::string::npos) << c.console;
  auto run = compile_and_run(Profile::TI83, draws);
  EXPECT_EQ(run.byte("x"), 5 | 0x80);  // the top row's first pixel is bit 7 of its first byte
  EXPECT_EQ(run.byte("y"), 7 | 0x40);  // x = 9: bit 6 of the second
  EXPECT_TRUE(run.pixel(0, 0));

  // In the spare buffer they keep their values.
  auto moved = compile_and_run(Profile::TI83, "var_loc $8265\n" + draws);
  EXPECT_EQ(moved.address("var_x"), 0x8265);
  EXPECT_EQ(moved.byte("x"), 5);
  EXPECT_EQ(moved.byte("y"), 7);
  EXPECT_TRUE(moved.pixel(9, 0));
}

}  // namespace
}  // namespace e2e
