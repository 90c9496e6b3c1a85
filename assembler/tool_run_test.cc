#include "tool_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kiv::as {
namespace {

// The program sees only its own files in its directory: nothing of the
// capture, which the compiler's tests of uncreatable files depend on.
TEST(RunProgram, KeepsTheStreamsApartAndOutOfTheDirectory) {
  ScratchDir dir;
  ASSERT_TRUE(dir.ok());
  const ProgramRun r =
      run_program({"/bin/sh", "-c", "ls -A; pwd; echo oops >&2; exit 3"}, dir.path());
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(r.out, dir.path().string() + "\n");
  EXPECT_EQ(r.err, "oops\n");
}

TEST(RunTool, KeepsBothStreamsInTheOrderWritten) {
  ScratchDir dir;
  const ToolRun r = run_tool({"sh", "-c", "echo a; echo b >&2; echo c"}, dir.path());
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.output, "a\nb\nc\n");
}

TEST(RunProgram, AProgramThatDoesNotStartIsReported) {
  ScratchDir dir;
  const ProgramRun missing = run_program({(dir.path() / "absent").string()}, dir.path());
  EXPECT_EQ(missing.exit_code, -1);
  EXPECT_NE(missing.err.find("cannot start"), std::string::npos) << missing.err;
  const ToolRun elsewhere = run_tool({"sh", "-c", "true"}, dir.path() / "absent");
  EXPECT_EQ(elsewhere.exit_code, -1);
  EXPECT_NE(elsewhere.output.find("cannot start sh"), std::string::npos) << elsewhere.output;
}

// A scratch directory that is missing is reported, not thrown.
TEST(RunTool, WithoutAScratchDirectoryReportsAndRunsNothing) {
  const char* had = std::getenv("TMPDIR");
  const std::string saved = had ? had : "";
  setenv("TMPDIR", "/nonexistent/kiv-scratch", 1);
  const ToolRun r = run_tool({"sh", "-c", "true"}, "/");
  const bool made = ScratchDir().ok();
  if (had) setenv("TMPDIR", saved.c_str(), 1);
  else unsetenv("TMPDIR");
  EXPECT_EQ(r.exit_code, -1);
  EXPECT_NE(r.output.find("cannot start sh"), std::string::npos) << r.output;
  EXPECT_FALSE(made);
}

}  // namespace
}  // namespace kiv::as
