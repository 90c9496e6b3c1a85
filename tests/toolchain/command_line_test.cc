// The ten programs on the command line alike: one version, the one at the
// top of CHANGELOG.md; an option a program does not know is refused with
// exit 2, and a file of that name is still reached through its directory.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/compilers.h"
#include "support/process.h"

namespace {

using test_support::ProcessResult;
using test_support::TempDir;

struct Program {
  std::string name;
  std::string path;
  std::vector<std::string> before;  // the command words kiv needs first
  std::vector<std::string> after;   // and its options after the name
};

// The compilers of the target list, then the packagers and kiv.
const std::vector<Program> kPrograms = [] {
  std::vector<Program> all;
  for (const kiv::TargetNames& t : kiv::kTargetNames)
    all.push_back({std::string(t.program), test_support::compiler_path(t.target), {}, {}});
  for (const Program& p : std::initializer_list<Program>{
           {"WRAP82", WRAP82_PATH, {}, {}},
           {"OSHPAK", OSHPAK_PATH, {}, {}},
           {"gltext83", GLTEXT83_PATH, {}, {}},
           {"gltext86", GLTEXT86_PATH, {}, {}},
           {"kiv", KIV_PATH, {"build"}, {"--target", "ti85"}}})
    all.push_back(p);
  return all;
}();

ProcessResult run(const Program& p, std::vector<std::string> args, const TempDir& dir) {
  args.insert(args.end(), p.after.begin(), p.after.end());
  args.insert(args.begin(), p.before.begin(), p.before.end());
  args.insert(args.begin(), p.path);
  return test_support::run_process(args, dir.path());
}

// "## 2.0", the first version heading of the change list.
std::string changelog_version() {
  std::ifstream in(std::string(KIV_SOURCE_DIR) + "/CHANGELOG.md");
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("## ")) return line.substr(3);
  return "";
}

TEST(CommandLine, EveryProgramReportsTheOneVersion) {
  const std::string version = changelog_version();
  ASSERT_FALSE(version.empty());
  TempDir dir;
  for (const Program& p : kPrograms) {
    const ProcessResult r = test_support::run_process({p.path, "--version"}, dir.path());
    EXPECT_EQ(r.exit_code, 0) << p.name;
    EXPECT_EQ(r.out, std::string(p.name) + " (KIV tool chain) " + version + "\n");
  }
}

TEST(CommandLine, AnUnknownOptionIsRefusedAndItsFileStaysReachable) {
  TempDir dir;
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.name);
    const ProcessResult r = run(p, {"--werrr", "game"}, dir);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output().find("unknown option --werrr"), std::string::npos) << r.output();
    // Through its directory the word is a name like any other: the file is
    // looked for (WRAP82 in capitals), and not found.
    const ProcessResult file = run(p, {"./--werrr"}, dir);
    EXPECT_NE(file.exit_code, 0);
    EXPECT_EQ(file.output().find("unknown option"), std::string::npos) << file.output();
    std::string said = file.output();
    for (char& c : said) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(said.find("./--werrr"), std::string::npos) << file.output();
  }
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{});
}

TEST(CommandLine, ACompilerReadsASourceNamedLikeAnOption) {
  TempDir dir;
  test_support::write_file(dir.path() / "--werrr.kiv", "  RET\n");
  const ProcessResult r = test_support::run_process({KIV85_PATH, "./--werrr"}, dir.path());
  EXPECT_EQ(r.exit_code, 0) << r.output();
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "--werrr.asm"));
}

}  // namespace
