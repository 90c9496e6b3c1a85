// Runs a program as a child process in a given directory and collects what
// it printed and its exit code.
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
  int exit_code = -1;  // -1 when the program did not exit normally
  std::string out;
  std::string err;
};

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& directory);
