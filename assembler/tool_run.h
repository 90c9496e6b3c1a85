// Running a child program in a directory, its output captured: the GNU tools
// for Z80 here, and the programs under test in the test suites.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kiv::as {

struct ToolRun {
  int exit_code = -1;  // -1 when the tool did not start or exit normally
  std::string output;  // standard output and standard error, as written
};

// Runs argv[0] (a path, or a name looked up on PATH) in `dir`.
ToolRun run_tool(const std::vector<std::string>& argv, const std::filesystem::path& dir);

struct ProgramRun {
  int exit_code = -1;  // -1 when the program did not start or exit normally
  std::string out;     // standard output
  std::string err;     // standard error; why it did not start, when it did not
};

// As run_tool, with the two streams kept apart.
ProgramRun run_program(const std::vector<std::string>& argv, const std::filesystem::path& dir);

// A fresh directory, removed with its contents.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  bool ok() const { return !path_.empty(); }

 private:
  std::filesystem::path path_;
};

std::string read_whole(const std::filesystem::path& p);
bool write_whole(const std::filesystem::path& p, const std::string& content);

}  // namespace kiv::as
