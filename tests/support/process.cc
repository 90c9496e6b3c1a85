/*
 * Hands a command line to the product's runner and repacks the outcome, and turns a scratch
 * directory that could not be made into an exception.
 */
#include "support/process.h"

#include <stdexcept>

namespace test_support {

ProcessResult run_process(const std::vector<std::string>& argv,
                          const std::filesystem::path& working_dir) {
  kiv::as::ProgramRun r = kiv::as::run_program(argv, working_dir);
  return {r.exit_code, std::move(r.out), std::move(r.err)};
}

TempDir::TempDir() {
  if (!dir_.ok()) throw std::runtime_error("cannot make a scratch directory");
}

}  // namespace test_support
