// The bundled examples do what their comments say when they run.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness.h"
#include "profile_test_util.h"

namespace {

std::string example(const std::string& name) {
  std::ifstream in(std::filesystem::path(KIV_EXAMPLES_DIR) / name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Examples : public ::testing::TestWithParam<e2e::Profile> {};
INSTANTIATE_TEST_SUITE_P(ShellAndOs, Examples,
                         ::testing::Values(e2e::Profile::TI85, e2e::Profile::TI83),
                         [](const auto& info) { return e2e::profile_name(info.param); });

TEST_P(Examples, StringsShowsTheGreetingAndItsLength) {
  auto run = e2e::compile_and_run(GetParam(), example("strings.kiv"));
  EXPECT_EQ(run.string("msg"), "Hello, KIV");
  EXPECT_EQ(run.word("n"), 10);
  EXPECT_NE(run.transcript().find("Hello, KIV"), std::string::npos) << run.transcript();
}

TEST_P(Examples, KeysShowsTheLetterOfEachKeyUntilExit) {
  e2e::RunOptions options;
  // X and T: + and - on the TI-85's keyboard, STO and 4 on the TI-83's.
  const bool ti85 = GetParam() == e2e::Profile::TI85 || GetParam() == e2e::Profile::TI86;
  options.keys = ti85 ? std::vector<uint8_t>{0x0A, 0x0B, 0x37} : std::vector<uint8_t>{0x2A, 0x23, 0x37};
  auto run = e2e::compile_and_run(GetParam(), example("keys.kiv"), options);
  EXPECT_EQ(run.transcript().substr(0, 2), "XT") << run.transcript();
}

TEST_P(Examples, BounceLeavesTheDiagonalAndTheCrossedRow) {
  auto run = e2e::compile_and_run(GetParam(), example("bounce.kiv"));
  // Rows count from the top here; the point routines count y from the bottom.
  EXPECT_TRUE(run.pixel(10, 63 - 10));
  EXPECT_TRUE(run.pixel(60, 63 - 60));
  EXPECT_TRUE(run.pixel(0, 63 - 30));
  EXPECT_FALSE(run.pixel(30, 63 - 30));  // on the diagonal and crossed: set twice
}

TEST_P(Examples, HelloCountsToTen) {
  auto run = e2e::compile_and_run(GetParam(), example("hello.kiv"));
  EXPECT_EQ(run.byte("i"), 11);
}

}  // namespace
