// Test support shared by every suite that runs one of our programs or an
// outside tool: a child process in a given directory, and scratch files.
// The product's runner (assembler/tool_run.h) does the work.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tool_run.h"

namespace test_support {

struct ProcessResult {
  int exit_code = -1;  // -1 when the program did not start or exit normally
  std::string out;     // what it wrote on standard output
  std::string err;     // and on standard error
  std::string output() const { return out + err; }
};

// Runs argv[0] (a path) with the rest as its arguments in `working_dir`. What
// it prints is captured outside that directory, so the directory holds only
// what the program itself created.
ProcessResult run_process(const std::vector<std::string>& argv,
                          const std::filesystem::path& working_dir);

// A fresh directory that is removed with everything in it.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  kiv::as::ScratchDir dir_;
};

inline std::string read_file(const std::filesystem::path& p) { return kiv::as::read_whole(p); }
inline void write_file(const std::filesystem::path& p, const std::string& content) {
  kiv::as::write_whole(p, content);
}

}  // namespace test_support
