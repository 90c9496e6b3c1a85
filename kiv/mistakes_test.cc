// Newcomers' mistakes, each run as a user would run it: through kiv build,
// kiv run and the target's compiler program. Each row gives the source and
// every line the user reads on standard error; the compiler shows the same
// warnings and notes on its standard error and the errors on its console.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/compilers.h"
#include "support/process.h"

namespace kiv::tool {
namespace {

using test_support::ProcessResult;
using test_support::TempDir;
using test_support::write_file;
using Lines = std::vector<std::string>;

constexpr const char* kStandIns =
    ": warning: built with the emulator's stand-in include files, it runs only on the emulator; "
    "their addresses would crash a real calculator";

std::string compiler_for(const std::string& target) {
  const std::optional<kiv::Target> t = kiv::target_named(target);
  return t ? test_support::compiler_path(*t) : "";
}

Lines lines_of(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

Lines joined(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

ProcessResult run_in(const TempDir& dir, std::vector<std::string> args) {
  return test_support::run_process(args, dir.path());
}

struct Mistake {
  const char* target;
  const char* source;  // prog.kiv
  // What the compiler says, as kiv shows it: "prog.kiv:2: warning: ...",
  // "prog.kiv:2: error: Error#7 - ...", "prog.kiv:2: note: ...".
  Lines said;
  // What kiv says after that: when the program does not assemble, or when
  // it runs and fails (empty when it builds or runs cleanly). A line of the
  // run's need only begin so: the emulator's fault goes on with addresses.
  Lines build_after;
  Lines run_after;
};

const char* const kNotAssembled =
    "prog.kiv: error: the program does not assemble, for the reason the warnings above give";

const Mistake kMistakes[] = {
    {"ti85", "byte x\nx = x + 1\n  RET\n",
     {"prog.kiv:2: warning: words after the last operand of `=` are ignored: `+ 1`; write the "
      "expression in parentheses: `x = (x + 1)`"},
     {},
     {}},
    {"ti85", "byte x\ndisp txt\n  RET\n",
     {"prog.kiv:2: warning: `txt` is not a `disp` mode (text, menu, hex, deci, char_m, char_tx or "
      "char_tr), so nothing is shown"},
     {},
     {}},
    // The assembler's "undefined reference to `if_not_true_1'" repeats the
    // second warning.
    {"ti85", "byte k\nk = 5\nif k == 5\ncls\n  RET\n",
     {"prog.kiv:3: warning: words after the condition `k` of `if` are ignored: `== 5`; write the "
      "comparison in parentheses: `if (k == 5)`",
      "prog.kiv:3: warning: `if` is not closed: no `endif` before the end of the source"},
     {kNotAssembled},
     {kNotAssembled}},
    {"ti86", "byte a\nwhile (a < 3)\na = (a + 1)\n  RET\n",
     {"prog.kiv:2: warning: `while` is not closed: no `endwhile` before the end of the source"},
     {kNotAssembled},
     {kNotAssembled}},
    {"ti83", "byte score\nscroe = 1\n  RET\n",
     {"prog.kiv:2: warning: undeclared variable `scroe`", "prog.kiv:2: note: did you mean `score`?"},
     {kNotAssembled},
     {kNotAssembled}},
    // The line reaches the dispatcher twice and is refused twice; it is
    // shown once, and the warning has said why.
    {"ti85", "byte x\nld a,(var_x)\n  RET\n",
     {"prog.kiv:2: warning: `ld a,(var_x)` reads as a Z80 instruction, but a line beginning with a "
      "small letter is a statement: write the mnemonic in capitals (`LD a,(var_x)`)",
      "prog.kiv:2: error: Error#7 - Unrecongnized command."},
     {},
     {}},
    {"ti85", "word w\nif w\ncls\nendif\n  RET\n",
     {"prog.kiv:2: error: Error#6 - Invalid condition type.",
      "prog.kiv:2: note: `w` is a word and `if` takes a byte (0 is false, anything else true): "
      "compare it to make one, as in `if (w == 0)`",
      "prog.kiv:4: error: Error#0 - General failure.",
      "prog.kiv:4: note: this follows from the error at line 2: its `if` was refused and opened no "
      "block for this `endif` to close; mend that line and this error goes too"},
     {},
     {}},
    {"ti82-ash", "word w\nbyte b\nb = (w and b)\n  RET\n",
     {"prog.kiv:3: error: Error#6 - Invalid condition type.",
      "prog.kiv:3: note: `w` is a word and `and` takes a byte (a truth value, 0 or 1): compare it "
      "to make one, as in `(w == 0)`"},
     {},
     {}},
    {"ti85", "endwhile\n  RET\n",
     {"prog.kiv:1: error: Error#0 - General failure.",
      "prog.kiv:1: note: no `while` is open here: remove this `endwhile`, or add the `while` it "
      "should close"},
     {},
     {}},
    {"ti85", "byte a\nif a\ncls\nelse\nelse\nendif\n  RET\n",
     {"prog.kiv:5: error: Error#0 - General failure.",
      "prog.kiv:5: note: the `if` of line 2 has its `else` at line 4; for a further test write an "
      "`if` ... `endif` inside that `else`"},
     {},
     {}},
    {"ti83", "byte a\npower_down\n  RET\n",
     {"prog.kiv:2: error: Error#7 - Unrecongnized command.",
      "prog.kiv:2: note: `power_down` is offered by kiv85, kiv82-oshell and kiv82-ash, not by kiv83"},
     {},
     {}},
    {"ti85", "byte a\nbyte b\nif (a <> b)\ncls\nendif\n  RET\n",
     {"prog.kiv:3: error: Error#7 - Unrecongnized command.",
      "prog.kiv:3: note: KIV has no `<>`: write `(a != b)`"},
     {},
     {}},
    {"ti85", "byte a\nwhlie (a < 3)\na = (a + 1)\nendwhile\n  RET\n",
     {"prog.kiv:2: error: Error#7 - Unrecongnized command.",
      "prog.kiv:2: note: did you mean `while`?",
      "prog.kiv:4: error: Error#0 - General failure.",
      "prog.kiv:4: note: this follows from the error at line 2: its `while` was refused and opened "
      "no block for this `endwhile` to close; mend that line and this error goes too"},
     {},
     {}},
    {"ti85", "byte k\nif (k = 5)\ncls\nendif\n  RET\n",
     {"prog.kiv:2: warning: `if (k = 5)` stores `5` in `k` and tests the value stored; to compare, "
      "write `==`: `if (k == 5)`"},
     {},
     {}},
    {"ti83", "byte x\nx = 1\n",
     {"prog.kiv:2: warning: the program runs on past its last line into the data after it: end it "
      "with the line `  RET` (or a `goto`)"},
     {},
     {"prog.kiv:2: fault: execution left the program"}},
    // Mended: the compiler writes MAX_X itself, and it stays in capitals.
    {"ti85", "byte x\nx = (MAX_X - 3)\nif (K_UP == x)\nx = 0\nendif\n  RET\n", {}, {}, {}},
};

// The compiler's own streams for the row: its warnings and notes on
// standard error, its errors among the console lines.
void expect_compiler(const Mistake& m, const TempDir& dir) {
  const ProcessResult r = run_in(dir, {compiler_for(m.target), "prog"});
  EXPECT_EQ(r.exit_code, 0);
  Lines err, errors;
  for (const std::string& l : m.said) {
    const std::size_t at = l.find(": error: Error#");
    if (at == std::string::npos) {
      err.push_back(l);
    } else {
      const std::size_t colon = l.find(':');
      errors.push_back("line " + l.substr(colon + 1, at - colon - 1) + ", " + l.substr(at + 9));
    }
  }
  EXPECT_EQ(lines_of(r.err), err);
  for (const std::string& e : errors)
    EXPECT_NE(r.out.find("\n" + e + "\n"), std::string::npos) << e << "\n" << r.out;
}

TEST(NewcomerMistakes, KivAndTheCompilerSayTheSame) {
  for (const Mistake& m : kMistakes) {
    SCOPED_TRACE(std::string(m.target) + ":\n" + m.source);
    TempDir dir;
    write_file(dir.path() / "prog.kiv", m.source);
    const bool errors = [&] {
      for (const std::string& l : m.said)
        if (l.find(": error: ") != std::string::npos) return true;
      return false;
    }();

    // Only the TI-82 targets build on the stand-ins; a build that succeeds
    // there ends with their warning.
    const bool stand_ins = std::string(m.target).rfind("ti82", 0) == 0;
    std::vector<std::string> build_args = {KIV_PATH, "build", "prog.kiv", "--target", m.target};
    if (stand_ins) build_args.push_back("--emulator");
    const ProcessResult build = run_in(dir, build_args);
    const bool built = !errors && m.build_after.empty();
    Lines build_err = lines_of(build.err);
    if (built && !build_err.empty() && build_err.back().find(kStandIns) != std::string::npos)
      build_err.pop_back();
    EXPECT_EQ(build_err, joined(m.said, m.build_after)) << build.err;
    EXPECT_EQ(build.exit_code, built ? 0 : 1);

    const ProcessResult run = run_in(dir, {KIV_PATH, "run", "prog.kiv", "--target", m.target});
    Lines run_err = lines_of(run.err);
    for (std::size_t i = m.said.size(), k = 0; i < run_err.size() && k < m.run_after.size(); ++i, ++k)
      if (run_err[i].starts_with(m.run_after[k])) run_err[i] = m.run_after[k];
    EXPECT_EQ(run_err, joined(m.said, m.run_after)) << run.err;
    EXPECT_EQ(run.exit_code, !errors && m.run_after.empty() ? 0 : 1);

    expect_compiler(m, dir);

    // With --werror every one of them fails; a mended one now passes.
    const int strict = m.said.empty() ? 0 : 1;
    for (const char* command : {"build", "run"}) {
      std::vector<std::string> args = {KIV_PATH, command, "prog.kiv", "--target", m.target,
                                       "--werror"};
      if (std::string(command) == "build" && stand_ins) args.push_back("--emulator");
      EXPECT_EQ(run_in(dir, args).exit_code, strict) << command;
    }
    EXPECT_EQ(run_in(dir, {compiler_for(m.target), "--werror", "prog"}).exit_code, strict);
  }
}

TEST(NewcomerMistakes, AWarningFreeRunSaysNothingOnStandardError) {
  TempDir dir;
  write_file(dir.path() / "prog.kiv", "byte x\nx = 3\ndisp deci x\n  RET\n");
  for (const kiv::TargetNames& c : kiv::kTargetNames) {
    SCOPED_TRACE(std::string(c.name));
    for (const char* werror : {"", "--werror"}) {
      std::vector<std::string> args = {KIV_PATH, "run", "prog.kiv", "--target", std::string(c.name)};
      if (*werror) args.push_back(werror);
      const ProcessResult r = run_in(dir, args);
      EXPECT_EQ(r.exit_code, 0);
      EXPECT_EQ(r.err, "");
      EXPECT_NE(r.out.find('3'), std::string::npos) << r.out;
    }
  }
}

}  // namespace
}  // namespace kiv::tool
