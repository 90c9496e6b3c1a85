// Runs the five real compiler programs in a scratch directory.
#include "driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/process.h"

namespace kiv {
namespace {

namespace fs = std::filesystem;

struct Program {
  Target target;
  const char* path;
};

constexpr Program kPrograms[] = {
    {Target::TI85, KIV85_PATH},
    {Target::TI82_OSHELL, KIV82_OSHELL_PATH},
    {Target::TI82_ASH, KIV82_ASH_PATH},
    {Target::TI83, KIV83_PATH},
    {Target::TI86, KIV86_PATH},
};

struct Outcome {
  int status;
  std::string out;
};

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kiv_driver_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the program with the blank-separated words of `args`.
  Outcome run(const char* program, const std::string& args) {
    std::vector<std::string> argv = {program};
    std::istringstream words(args);
    for (std::string w; words >> w;) argv.push_back(w);
    const test_support::ProcessResult r = test_support::run_process(argv, dir_);
    return {r.exit_code, r.output()};
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string& name) { return fs::exists(dir_ / name); }

  fs::path dir_;
};

const char* const kHeaders[] = {
    ";  Program Written in KIV85\n#include ti-85.h\n#define TI85-ZSHELL\nMAX_X = 127\nMAX_Y = 63\n"
    "MAX_COL = 20\nMAX_ROW = 7\n  .org 0\n  .db \"game\",0\n  SET 0,(IY+03)\n; CODE\n",
    ";  Program Written in KIV82\n#include TI-82Osh.h\n#define TI82-OSHELL\nMAX_X = 94\nMAX_Y = 63\n"
    "MAX_COL = 15\nMAX_ROW = 7\n  .org 0\n  .db \"game\",0\n  SET 0,(IY+03)\n; CODE\n",
    ";  Program Written in KIV82\n#include TI-82Ash.h\n#define TI82-ASH\nMAX_X = 94\nMAX_Y = 63\n"
    "MAX_COL = 15\nMAX_ROW = 7\n  .org 0\n  SET 0,(IY+03)\n; CODE\n",
    ";  Program Written in KIV83\n#include ti-83.h\n#define TI83-OS\nMAX_X = 94\nMAX_Y = 63\n"
    "MAX_COL = 15\nMAX_ROW = 7\n  .org $9327\n  SET GRAPHDRAW,(IY+GRAPHFLAGS)\n; CODE\n",
    ";  Program Written in KIV86\n#include ti-86.h\n#define TI86-OS\nMAX_X = 127\nMAX_Y = 63\n"
    "MAX_COL = 20\nMAX_ROW = 7\n  .org $D748\n"
    ";  SET GRAPHDRAW,(IY+GRAPHFLAGS)  ;*** TI gives no info on flags! ***\n; CODE\n",
};

const char* const kVersions[] = {"85.1.5", "82.1.5", "82.1.5", "83.1.5", "86.1.5"};

std::string banner(const std::string& base, std::size_t i, bool help) {
  std::string version_blanks(help && (i == 1 || i == 2) ? 30 : 32, ' ');
  std::string s = base + "\n\n                         KIV - Tessaline\n"
                         "                             by the KIV tool chain developers\n" +
                  version_blanks + "Version " + kVersions[i] + "\n";
  if (help) return s + "                         For help, read documentation.\n\n";
  return s + "\n                                 Compiling....\n";
}

TEST_F(DriverTest, EmptySourceGivesHeaderDataAndEnd) {
  for (std::size_t i = 0; i < std::size(kPrograms); ++i) {
    SCOPED_TRACE(kPrograms[i].path);
    write("game.kiv", "");
    Outcome r = run(kPrograms[i].path, "game.kiv");
    EXPECT_EQ(r.status, 0);
    // A source name with an extension is its own description when no words follow.
    std::string header = kHeaders[i];
    if (i <= 1) header.replace(header.find("\"game\""), 6, "\"game.kiv\"");
    EXPECT_EQ(read("game.asm"), header + "; DATA\n  .end\n");
    EXPECT_FALSE(exists("game.tmp"));
    std::string expected = banner("game", i, false) + (i == 1 ? "OSHELL\n" : "") +
                           "                                 Optimizing...\n\ndone.\n";
    EXPECT_EQ(r.out, expected);
  }
}

TEST_F(DriverTest, HelpPathTouchesNoFile) {
  for (std::size_t i = 0; i < std::size(kPrograms); ++i) {
    SCOPED_TRACE(kPrograms[i].path);
    for (const char* args : {"", "?", "x?", "a.b"}) {
      Outcome r = run(kPrograms[i].path, args);
      EXPECT_EQ(r.status, 0) << args;
      std::string base = std::string(args) == "a.b" ? "" : args;
      EXPECT_EQ(r.out, banner(base, i, true)) << args;
    }
    EXPECT_TRUE(fs::is_empty(dir_));
  }
}

TEST_F(DriverTest, DescriptionWordsAndCaseMode) {
  write("game.kiv", "CLS\ncls\n");
  Outcome r = run(KIV85_PATH, "game 0 Space Race");
  EXPECT_EQ(r.status, 0);
  std::string out = read("game.asm");
  EXPECT_NE(out.find("  .db \"Space Race\",0\n"), std::string::npos);
  // The normal mode copies a capitalised line through and translates the small one.
  EXPECT_NE(out.find("CLS\n; line 2 :cls\n  ROM_CALL(CLEARLCD)\n"), std::string::npos) << out;
}

TEST_F(DriverTest, BaseNames) {
  EXPECT_EQ(base_name("game.kiv"), "game");
  EXPECT_EQ(base_name("game"), "game");
  EXPECT_EQ(base_name("my.prog.kiv"), "my.prog");
  EXPECT_EQ(base_name("pro.g"), "p");
  EXPECT_EQ(base_name("a.b"), "");
  EXPECT_EQ(base_name("abc.?xy"), "abc");
  EXPECT_EQ(base_name("../src/game"), "../src/game");
  EXPECT_EQ(base_name("./game.kiv"), "./game");
  EXPECT_EQ(description({"game"}), "game");
  EXPECT_EQ(description({"game.kiv", "1"}), "1");
  EXPECT_EQ(description({"game", "0", "Space", "Race"}), "Space Race");
}

TEST_F(DriverTest, InvertedCaseModeAndCrLfLines) {
  write("p.kiv", "CLS\r\nloop:\r\n  ld a,b\r\n");
  Outcome r = run(KIV85_PATH, "p 1");
  EXPECT_EQ(r.status, 0);
  std::string out = read("p.asm");
  EXPECT_NE(out.find("; line 1 :CLS\n  ROM_CALL(CLEARLCD)\nloop:\n  ld a,b\n; DATA"), std::string::npos)
      << out;
}

TEST_F(DriverTest, SourceErrorsKeepExitStatusZero) {
  write("p.kiv", "frobnicate\n");
  Outcome r = run(KIV83_PATH, "p");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("line 1, Error#7 - Unrecongnized command.\n"), std::string::npos) << r.out;
}

TEST_F(DriverTest, MissingSourceLeavesOldOutputAlone) {
  write("gone.asm", "keep me\n");
  Outcome r = run(KIV85_PATH, "gone");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("Runtime error 2"), std::string::npos) << r.out;
  EXPECT_EQ(read("gone.asm"), "keep me\n");
}

TEST_F(DriverTest, OutputThatCannotBeCreatedFails) {
  write("p.kiv", "cls\n");
  fs::create_directory(dir_ / "p.asm");  // a directory where the output should go
  Outcome r = run(KIV85_PATH, "p");
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.out.find("done."), std::string::npos);
  EXPECT_NE(r.out.find("Runtime error "), std::string::npos) << r.out;
}

TEST_F(DriverTest, FailedRenameFails) {
  write("p.kiv", "cls\n");
  fs::create_directories(dir_ / "p.tmp" / "full");  // rename onto a non-empty directory fails
  Outcome r = run(KIV85_PATH, "p");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.out.find("Runtime error "), std::string::npos) << r.out;
  // The unoptimised output stays complete.
  EXPECT_NE(read("p.asm").find("  .end"), std::string::npos);
}

TEST_F(DriverTest, LongLinesPassThroughWhole) {
  std::string long_asm = "  .db \"" + std::string(300, 'x') + "\"";
  write("p.kiv", long_asm + "\n");
  ASSERT_EQ(run(KIV85_PATH, "p").status, 0);
  EXPECT_NE(read("p.asm").find(long_asm + "\n"), std::string::npos);
}

}  // namespace
}  // namespace kiv
