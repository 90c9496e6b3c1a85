// Runs an outside program (a compiler, the assembler) and collects what it
// printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct ProcessResult {
  int exit_code = -1;   // -1 when the program could not be started or was killed
  std::string output;   // stdout and stderr together
};

ProcessResult run_process(const std::vector<std::string>& argv,
                          const std::filesystem::path& working_dir);

// A fresh directory that is removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, const std::string& content);

}  // namespace e2e
