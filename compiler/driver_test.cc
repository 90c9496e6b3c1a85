// The compiler driver on files held in memory (faults injected), and the five
// real programs on a real disk where only a disk shows the behaviour.
#include "driver.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include "compile.h"
#include "memory_files.h"
#include "support/compilers.h"
#include "support/process.h"

namespace kiv {
namespace {

namespace fs = std::filesystem;
using files::IoStatus;
using files::MemoryFiles;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the driver inside the test process. The caller keeps the files, so it can look at the
// output and leftovers afterwards, and the two streams are captured apart so that a line on the
// wrong one shows.
Outcome run(MemoryFiles& files, std::vector<std::string> args, Target target = Target::TI85) {
  std::ostringstream out, err;
  const int status = run_compiler(profile_for(target), args, out, err, files);
  return {status, out.str(), err.str()};
}

// What each target's compiler writes for an empty source besides its
// program (the golden corpus pins the programs): the version in its banner,
// the banner's blanks before it on the help path, and a line after the banner.
struct Expected {
  Target target;
  const char* version;
  int help_blanks = 32;
  const char* extra_line = "";
};
const Expected kExpected[] = {
    {Target::TI85, "85.1.5"},
    {Target::TI82_OSHELL, "82.1.5", 30, "OSHELL\n"},
    {Target::TI82_ASH, "82.1.5", 30},
    {Target::TI83, "83.1.5"},
    {Target::TI86, "86.1.5"},
};

// The program the in-memory compile writes for an empty source.
std::string empty_program(Target t, std::string_view description) {
  std::string text;
  for (const std::string& line : compile_source(t, "", CaseMode::Normal, description).lines)
    text += line + "\n";
  return text;
}

const Expected& expected_for(Target t) {
  for (const Expected& e : kExpected)
    if (e.target == t) return e;
  ADD_FAILURE() << names_of(t).program << " has no expected banner";
  return kExpected[0];
}

std::string banner(const std::string& base, const Expected& e, bool help) {
  std::string version_blanks(help ? e.help_blanks : 32, ' ');
  std::string s = base + "\n\n                         KIV - Tessaline\n"
                         "                             by the KIV tool chain developers\n" +
                  version_blanks + "Version " + e.version + "\n";
  if (help) return s + "                         For help, read documentation.\n\n";
  return s + "\n                                 Compiling....\n";
}

TEST(Driver, EmptySourceGivesHeaderDataAndEnd) {
  for (Target t : kTargets) {
    SCOPED_TRACE(names_of(t).program);
    const Expected& e = expected_for(t);
    MemoryFiles files;
    files.put("game.kiv", "");
    Outcome r = run(files, {"game.kiv"}, t);
    EXPECT_EQ(r.status, 0);
    // A source name with an extension is its own description when no words follow.
    const std::string program = files.text("game.asm");
    EXPECT_EQ(program, empty_program(t, "game.kiv"));
    EXPECT_TRUE(program.ends_with("; CODE\n; DATA\n  .end\n")) << program;
    if (t == Target::TI85) {
      EXPECT_NE(program.find("  .db \"game.kiv\",0\n"), std::string::npos) << program;
    }
    EXPECT_EQ(files.files.size(), 2u) << "a scratch file was left behind";
    EXPECT_EQ(r.out, banner("game", e, false) + e.extra_line +
                         "                                 Optimizing...\n\ndone.\n");
  }
}

TEST(Driver, HelpPathTouchesNoFile) {
  for (Target t : kTargets) {
    for (const char* arg : {"", "?", "x?", "a.b"}) {
      MemoryFiles files;
      std::vector<std::string> args;
      if (*arg != '\0') args.push_back(arg);
      Outcome r = run(files, args, t);
      EXPECT_EQ(r.status, 0) << arg;
      EXPECT_EQ(r.out, banner(std::string(arg) == "a.b" ? "" : arg, expected_for(t), true)) << arg;
      EXPECT_TRUE(files.files.empty());
    }
  }
}

TEST(Driver, DescriptionWordsCaseModeAndLineEnds) {
  MemoryFiles files;
  // One word in both letter cases, so a single run shows which line is copied and which is
  // translated.
  files.put("game.kiv", "CLS\ncls\n");
  // The second argument is "0", not "1", so the normal case mode holds, and the description starts
  // at the third word.
  ASSERT_EQ(run(files, {"game", "0", "Space", "Race"}).status, 0);
  std::string out = files.text("game.asm");
  EXPECT_NE(out.find("  .db \"Space Race\",0\n"), std::string::npos);
  // The normal mode copies a capitalised line through and translates the small one.
  EXPECT_NE(out.find("CLS\n; line 2 :cls\n  ROM_CALL(CLEARLCD)\n"), std::string::npos) << out;

  // CR LF line ends, a last line without LF, and lines longer than a read piece.
  const std::string long_asm = "  ld a," + std::string(300, 'x');
  files.put("p.kiv", "CLS\r\nloop:\r\n" + long_asm + "\r\n  ld a,b");
  // "1" turns the sense round: CLS is now translated and loop: is copied. The expected text has no
  // CR, and the last line has gained its LF.
  ASSERT_EQ(run(files, {"p", "1"}).status, 0);
  EXPECT_NE(files.text("p.asm").find("; line 1 :CLS\n  ROM_CALL(CLEARLCD)\nloop:\n" + long_asm +
                                     "\n  ld a,b\n; DATA"),
            std::string::npos)
      << files.text("p.asm");
}

TEST(Driver, BaseNames) {
  EXPECT_EQ(base_name("game.kiv"), "game");
  EXPECT_EQ(base_name("game"), "game");
  EXPECT_EQ(base_name("my.prog.kiv"), "my.prog");
  // Four characters go whatever the extension's length: "pro.g" loses "ro.g".
  EXPECT_EQ(base_name("pro.g"), "p");
  EXPECT_EQ(base_name("a.b"), "");
  EXPECT_EQ(base_name("abc.?xy"), "abc");
  // The dots here belong to the directory part, so nothing is cut.
  EXPECT_EQ(base_name("../src/game"), "../src/game");
  EXPECT_EQ(base_name("./game.kiv"), "./game");
  EXPECT_EQ(description({"game"}), "game");
  // With two arguments the last one is the description, even though it is also the case-mode
  // argument.
  EXPECT_EQ(description({"game.kiv", "1"}), "1");
  EXPECT_EQ(description({"game", "0", "Space", "Race"}), "Space Race");
}

// Every file fault ends the run with "Runtime error <code>" and that code,
// never "done.", and leaves the old output as it was and no scratch file.
TEST(Driver, FileFaultsLeaveTheOldOutput) {
  // The injection is a plain function pointer, so the lambdas below cannot capture and work on the
  // files they are handed. The code is the errno value expected both in the message and as the
  // exit status.
  struct Case {
    const char* what;
    void (*inject)(MemoryFiles&);
    int code;
  };
  // The faults hit different stages of a run: getting at the source, creating the output, renaming
  // it into place, and running out of space while writing.
  const Case cases[] = {
      {"missing source", [](MemoryFiles& f) { f.files.erase("p.kiv"); }, ENOENT},
      {"source is a directory", [](MemoryFiles& f) { f.kinds["p.kiv"] = files::FileKind::Directory; },
       EISDIR},
      {"unreadable source", [](MemoryFiles& f) { f.read_errors["p.kiv"] = {EACCES, true}; }, EACCES},
      {"uncreatable output", [](MemoryFiles& f) { f.write_errors["p.asm"] = {EACCES, true}; },
       EACCES},
      {"failed rename", [](MemoryFiles& f) { f.rename_errors["p.asm"] = {EXDEV, false}; }, EXDEV},
      {"full disk", [](MemoryFiles& f) { f.space_left = 100; }, ENOSPC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFiles files;
    // Enough lines that the output passes through the buffer more than once.
    std::string source;
    // Each turn adds one translated and one copied line, 40,000 lines and 320,000 bytes in all,
    // far beyond the 100 bytes that the full-disk case leaves.
    for (int i = 0; i < 20000; ++i) source += "cls\n  LD A,(HL)\n";
    files.put("p.kiv", source);
    files.put("p.asm", "old output\n");
    // Comes after both files are stored, since the missing-source case erases an entry and the old
    // output must already be there to survive.
    c.inject(files);
    Outcome r = run(files, {"p"});
    EXPECT_EQ(r.status, c.code);
    EXPECT_NE(r.out.find("Runtime error " + std::to_string(c.code)), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("done."), std::string::npos);
    EXPECT_EQ(files.text("p.asm"), "old output\n");
    // Names are checked rather than counted, because the missing-source case leaves one file fewer
    // than the others.
    for (const auto& [path, bytes] : files.files)
      EXPECT_TRUE(path == "p.kiv" || path == "p.asm") << path << " left behind";
  }
}

TEST(Driver, HelpAndVersionOptions) {
  for (std::size_t i = 0; i < std::size(kTargets); ++i) {
    const std::string program(profile_for(kTargets[i]).program);
    for (const char* option : {"--help", "-h"}) {
      MemoryFiles files;
      Outcome r = run(files, {option}, kTargets[i]);
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(r.out.starts_with("Usage: " + program + " [options] <source>")) << r.out;
      EXPECT_TRUE(files.files.empty());
    }
    MemoryFiles files;
    Outcome r = run(files, {"--version"}, kTargets[i]);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with(program + " (KIV tool chain) ")) << r.out;
  }
}

TEST(Driver, OptionsCountOnlyBeforeTheSourceName) {
  MemoryFiles files;
  // The two spellings are separate entries in the memory store, so each needs its own source and
  // gets its own .asm.
  files.put("./-h.kiv", "cls\n");
  files.put("-h.kiv", "cls\n");
  files.put("p.kiv", "cls\n");
  // A source named like an option is reached by its path, or after "--".
  EXPECT_EQ(run(files, {"./-h"}).status, 0);
  EXPECT_TRUE(files.files.contains("./-h.asm"));
  EXPECT_EQ(run(files, {"--", "-h"}).status, 0);
  EXPECT_TRUE(files.files.contains("-h.asm"));
  // After the source name an option word is a case-mode or description word.
  Outcome r = run(files, {"p", "--werror", "--help"});
  EXPECT_EQ(r.status, 0);
  // "--werror" fills the case-mode place and, not being "1", leaves the normal mode; "--help" is
  // the third argument and so becomes the description.
  EXPECT_NE(files.text("p.asm").find("  .db \"--help\",0"), std::string::npos);
  EXPECT_TRUE(r.out.ends_with("done.\n"));
}

TEST(Driver, WerrorFailsOnSourceErrorsAndWarnings) {
  MemoryFiles files;
  files.put("bad.kiv", "frobnicate\n");
  files.put("good.kiv", "cls\n  RET\n");
  Outcome plain = run(files, {"bad"});
  EXPECT_EQ(plain.status, 0);  // source errors alone never change the status
  EXPECT_NE(plain.out.find("line 1, Error#7 - Unrecongnized command.\n"), std::string::npos);
  const std::string asm_without = files.text("bad.asm");

  Outcome strict = run(files, {"--werror", "bad"});
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.out, plain.out);  // the console lines stay as they are
  EXPECT_EQ(files.text("bad.asm"), asm_without);
  EXPECT_EQ(run(files, {"--werror", "good"}).status, 0);
}

// Only a real disk shows these: the programs' own file handling.
class DiskDriverTest : public ::testing::Test {
 protected:
  fs::path path(const std::string& name) const { return dir_.path() / name; }
  // GoogleTest builds a new fixture object for each test, so the tests do not share a directory.
  test_support::TempDir dir_;
};

TEST_F(DiskDriverTest, SymlinkedOutputIsReplacedAndItsTargetLeftAlone) {
  test_support::write_file(path("p.kiv"), "cls\n");
  test_support::write_file(path("elsewhere.asm"), "someone else's\n");
  // A relative link target is resolved from the link's own directory, so the bare name is enough.
  fs::create_symlink("elsewhere.asm", path("p.asm"));
  const auto r = test_support::run_process({KIV85_PATH, "p"}, dir_.path());
  EXPECT_EQ(r.exit_code, 0) << r.output();
  EXPECT_FALSE(fs::is_symlink(path("p.asm")));
  EXPECT_NE(test_support::read_file(path("p.asm")).find("ROM_CALL(CLEARLCD)"), std::string::npos);
  EXPECT_EQ(test_support::read_file(path("elsewhere.asm")), "someone else's\n");
}

TEST_F(DiskDriverTest, DirectoryAsSourceLeavesTheOldOutput) {
  fs::create_directory(path("p.kiv"));
  test_support::write_file(path("p.asm"), "old\n");
  const auto r = test_support::run_process({KIV85_PATH, "p"}, dir_.path());
  // The error code passes through a real process exit status here, which keeps eight bits on POSIX
  // systems; EISDIR is small enough to arrive unchanged.
  EXPECT_EQ(r.exit_code, EISDIR);
  EXPECT_NE(r.out.find("Runtime error "), std::string::npos) << r.output();
  EXPECT_EQ(test_support::read_file(path("p.asm")), "old\n");
}

// Eight runs race for one output name. Whichever rename comes last, the file must be whole, which
// would fail if the runs shared a scratch file or wrote p.asm in place.
TEST_F(DiskDriverTest, ConcurrentRunsOfOneBaseEachLeaveACompleteFile) {
  std::string source;
  for (int i = 0; i < 20000; ++i) source += "cls\n";
  test_support::write_file(path("p.kiv"), source);
  // A full path, because these runs are threads of the test process and its working directory is
  // not the temporary one.
  const std::string base = (dir_.path() / "p").string();
  // Sized before the threads start and never grown, so the element references they capture stay
  // valid. Each thread writes its own element, which needs no lock.
  std::vector<Outcome> outcomes(8);
  std::vector<std::thread> runs;
  for (Outcome& o : outcomes)
    runs.emplace_back([&o, &base] {
      files::DiskFiles disk;
      std::ostringstream out, err;
      o.status = run_compiler(profile_for(Target::TI85), {base}, out, err, disk);
      o.out = out.str();
    });
  // The outcomes and the directory may be read only after every run has ended.
  for (std::thread& t : runs) t.join();
  // The expected text comes from a memory run of the same source, which also holds the disk and
  // memory stores to the same output.
  MemoryFiles memory;
  memory.put("p.kiv", source);
  ASSERT_EQ(run(memory, {"p"}).status, 0);
  std::string expected = memory.text("p.asm");
  // The base name is the description when no words follow, so the .db line is the one difference:
  // the three characters "p" with their quotes give way to the quoted full path.
  expected.replace(expected.find("\"p\""), 3, "\"" + base + "\"");
  for (const Outcome& o : outcomes) {
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(o.out.ends_with("done.\n"));
  }
  EXPECT_EQ(test_support::read_file(path("p.asm")), expected);
  // Counts p.kiv and p.asm; eight runs must leave nothing else behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2)
      << "scratch files left behind";
}

// Warnings reach stderr as "file:line: warning:", on every program; stdout and
// the .asm are those of the same run without them, and --werror fails it.
TEST(DriverPrograms, WarningsGoToStderrAndWerrorFails) {
  test_support::TempDir dir;
  test_support::write_file(dir.path() / "game.kiv", "byte x\nx = x + 1\nloop:   ; top\n");
  for (Target t : kTargets) {
    const std::string program = test_support::compiler_path(t);
    const auto plain = test_support::run_process({program, "game"}, dir.path());
    const std::string asm_text = test_support::read_file(dir.path() / "game.asm");
    EXPECT_EQ(plain.exit_code, 0) << program;
    EXPECT_NE(plain.err.find("game.kiv:2: warning: "), std::string::npos) << plain.err;
    EXPECT_NE(plain.err.find("game.kiv:3: warning: "), std::string::npos) << plain.err;
    EXPECT_EQ(plain.out.find("warning"), std::string::npos) << plain.out;
    EXPECT_TRUE(plain.out.ends_with("done.\n"));

    const auto strict = test_support::run_process({program, "--werror", "game"}, dir.path());
    EXPECT_NE(strict.exit_code, 0) << program;
    EXPECT_EQ(strict.out, plain.out) << program;
    EXPECT_EQ(test_support::read_file(dir.path() / "game.asm"), asm_text) << program;
  }
}

TEST(DriverPrograms, EachProgramAnswersHelpAndVersion) {
  test_support::TempDir dir;
  for (Target t : kTargets) {
    const std::string program = test_support::compiler_path(t);
    for (const char* option : {"--help", "--version"}) {
      const auto r = test_support::run_process({program, option}, dir.path());
      EXPECT_EQ(r.exit_code, 0) << program << ' ' << option;
      EXPECT_FALSE(r.out.empty());
    }
  }
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace kiv
