// Compile KIV with the real compiler programs, assemble with GNU as, run on
// the emulated calculators, and look at the result.
//
//   auto run = e2e::compile_and_run(Profile::TI85, "byte x\nx = (3 + 4)\n");
//   EXPECT_EQ(run.byte("x"), 7);
//
// The *_and_run helpers add a test failure (with the compiler console, the
// assembler messages or the run's fault) whenever something goes wrong, so
// a test only checks results. run_assembly and run_linked report nothing
// themselves, for tests that expect a failure.
#pragma once

#include <string>
#include <vector>

#include "e2e_names.h"
#include "program.h"
#include "run.h"

namespace e2e {

struct Compilation {
  bool ok = false;                  // the compiler ran, exited 0 and wrote the .asm
  int exit_code = -1;
  std::string console;              // what the compiler printed
  std::string asm_text;             // prog.asm
  std::vector<std::string> errors;  // its "line n, Error#k - ..." lines
};

// Writes prog.kiv in a fresh directory and runs
// "<compiler> <options...> prog <args...>". With KIV_E2E_OPTIMISE=1 in the
// environment every compile also gets -O, so that the run tests can check
// the optimised programs too.
Compilation compile(Profile profile, const std::string& kiv_source,
                    const std::vector<std::string>& args = {},
                    const std::vector<std::string>& options = {});

// The source gets a last line "  RET" so that the program returns to the
// runner instead of running into its data section.
RunResult compile_and_run(Profile profile, const std::string& kiv_source, const RunOptions& options = {});
RunResult assemble_and_run(Profile profile, const std::string& asm_text, const RunOptions& options = {});
RunResult run_assembly(const Assembly& program, const RunOptions& options = {});

// Two calculators joined by the link cable, run side by side until both
// have returned (or failed).
struct LinkedRun {
  RunResult first, second;
};
LinkedRun compile_and_run_linked(Profile first, const std::string& first_source, Profile second,
                                 const std::string& second_source,
                                 const RunOptions& first_options = {},
                                 const RunOptions& second_options = {});
LinkedRun run_linked(const Assembly& first, const Assembly& second,
                     const RunOptions& first_options = {}, const RunOptions& second_options = {});

}  // namespace e2e
