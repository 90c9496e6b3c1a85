/*
 * Takes KIV source or assembly text through compiling, assembling and emulation, and hands back a
 * RunResult whichever stage fails. Each stage runs only if the one before it succeeded; a failure
 * becomes a result holding the messages and whatever assembly text exists by then. Turning such a
 * result into a test failure is a separate last step, so the same path serves tests that expect a
 * program to fail. Linked runs step two machines in turn on one cable.
 */
#include "harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "link_cable.h"
#include "support/compilers.h"
#include "support/process.h"
#include "target_facts.h"

namespace e2e {

using test_support::TempDir;
using test_support::ProcessResult;
using test_support::run_process;
using test_support::read_file;
using test_support::write_file;
namespace {

std::vector<std::string> error_lines(const std::string& console) {
  std::vector<std::string> errors;
  std::istringstream in(console);
  for (std::string line; std::getline(in, line);)
    if (line.find(", Error#") != std::string::npos) errors.push_back(line);
  return errors;
}

// Without the added newline a source such as "x = 1" would share its last line with the RET.
std::string with_return(std::string source) {
  if (!source.empty() && source.back() != '\n') source += '\n';
  return source + "  RET\n";
}

RunResult compiled_run(Profile profile, const std::string& kiv_source, const RunOptions& options) {
  Compilation c = compile(profile, with_return(kiv_source));
  if (!c.ok) return RunResult("compiling failed\n" + c.console, c.console);
  // ok looks only at the exit code and the written file, so a compile that exited 0 but printed
  // error lines is stopped here.
  if (!c.errors.empty())
    return RunResult("the compiler reported errors\n" + c.console, c.console, c.asm_text);
  Assembly assembly = assemble_only(profile, c.asm_text);
  if (!assembly.ok)
    return RunResult("assembling failed\n" + assembly.messages, c.console, c.asm_text);
  Machine m(assembly, assembly.profile, options);
  m.run();
  return RunResult(m, c.console);
}

// The failure is not fatal: the run is passed on and the test's later checks still execute on it.
RunResult checked(RunResult run, const std::string& what) {
  if (!run.ok())
    ADD_FAILURE() << what << ": " << run.error()
                  << (run.asm_text().empty() ? "" : "\n--- program ---\n" + run.asm_text());
  return run;
}

}  // namespace

Compilation compile(Profile profile, const std::string& kiv_source,
                    const std::vector<std::string>& args,
                    const std::vector<std::string>& options) {
  Compilation c;
  std::string compiler = test_support::compiler_path(profile);
  TempDir dir;
  write_file(dir.path() / "prog.kiv", kiv_source);
  std::vector<std::string> argv = {compiler};
  argv.insert(argv.end(), options.begin(), options.end());
  // The variable is read once per process, at the first compile, and only the exact value 1
  // counts; later changes to the environment have no effect.
  static const bool optimise_all = [] {
    const char* v = std::getenv("KIV_E2E_OPTIMISE");
    return v && std::string(v) == "1";
  }();
  if (optimise_all) argv.push_back("-O");
  argv.push_back("prog");
  argv.insert(argv.end(), args.begin(), args.end());
  ProcessResult r = run_process(argv, dir.path());
  c.exit_code = r.exit_code;
  c.console = r.output();
  c.errors = error_lines(r.output());
  bool written = std::filesystem::exists(dir.path() / "prog.asm");
  // The text is read even when the exit code is not 0, so a caller can check that a refused
  // program left no assembly behind.
  if (written) c.asm_text = read_file(dir.path() / "prog.asm");
  c.ok = r.exit_code == 0 && written;
  return c;
}

RunResult compile_and_run(Profile profile, const std::string& kiv_source, const RunOptions& options) {
  return checked(compiled_run(profile, kiv_source, options),
                 profile_name(profile) + " program");
}

RunResult run_assembly(const Assembly& program, const RunOptions& options) {
  // The source goes along so that a caller who reports the failure can print the program.
  if (!program.ok) return RunResult("assembling failed\n" + program.messages, "", program.source);
  Machine m(program, program.profile, options);
  m.run();
  return RunResult(m, "");
}

RunResult assemble_and_run(Profile profile, const std::string& asm_text, const RunOptions& options) {
  return checked(run_assembly(assemble_only(profile, asm_text), options),
                 profile_name(profile) + " program");
}

LinkedRun run_linked(const Assembly& first, const Assembly& second,
                     const RunOptions& first_options, const RunOptions& second_options) {
  // One bad program stops both: neither runs, and the good one's result also says that assembling
  // failed.
  if (!first.ok || !second.ok)
    return {RunResult("assembling failed\n" + first.messages, "", first.source),
            RunResult("assembling failed\n" + second.messages, "", second.source)};
  // The machines hold a pointer to the cable, so it is declared before them and outlives them.
  LinkCable cable;
  Machine a(first, first.profile, first_options), b(second, second.profile, second_options);
  a.connect(&cable, 0);
  b.connect(&cable, 1);
  // Keep the two clocks close together, as two calculators run side by side.
  while (a.running() || b.running()) {
    // The machine that is behind steps next, and the first one on a tie. Once one has stopped, the
    // other goes on alone until it ends too.
    bool a_next = a.running() && (!b.running() || a.tstates() <= b.tstates());
    (a_next ? a : b).step();
  }
  return {RunResult(a, ""), RunResult(b, "")};
}

LinkedRun compile_and_run_linked(Profile first, const std::string& first_source, Profile second,
                                 const std::string& second_source,
                                 const RunOptions& first_options,
                                 const RunOptions& second_options) {
  Compilation c1 = compile(first, with_return(first_source));
  Compilation c2 = compile(second, with_return(second_source));
  for (const Compilation* c : {&c1, &c2})
    if (!c->ok || !c->errors.empty()) {
      ADD_FAILURE() << "compiling failed:\n" << c->console;
      // One failed compile is enough to mark both results as failed, each with its own console.
      return {RunResult("compiling failed", c1.console), RunResult("compiling failed", c2.console)};
    }
  Assembly a1 = assemble_only(first, c1.asm_text), a2 = assemble_only(second, c2.asm_text);
  LinkedRun r = run_linked(a1, a2, first_options, second_options);
  // Called only for the test failures it adds; the returned copies are dropped. Assembling errors
  // from run_linked are reported here as well.
  checked(r.first, "first calculator");
  checked(r.second, "second calculator");
  return r;
}

}  // namespace e2e
