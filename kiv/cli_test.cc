// kiv as a user runs it: the program in a scratch directory, its files read
// back with libtifiles and libpng, its messages read as the user reads them.
#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "assembler.h"
#include "calc_file.h"
#include "calculator_size.h"
#include "compile_step.h"
#include "stand_ins.h"
#include "support/process.h"
#include "targets.h"
#include "tifiles_io.h"

namespace kiv::tool {
namespace {

using test_support::ProcessResult;
using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

// Tests hand paths under this directory to a kiv started in a scratch directory, so KIV_SOURCE_DIR
// must be a path that still resolves from there, in practice an absolute one.
const std::filesystem::path kExamples = std::filesystem::path(KIV_SOURCE_DIR) / "examples";

// The arguments are taken by value because the program's path is put in front of them; callers
// list only what follows the program name. The child runs in `dir`, so relative names such as
// hello.kiv or out/space.85s resolve there.
ProcessResult kiv(std::vector<std::string> args, const TempDir& dir) {
  args.insert(args.begin(), KIV_PATH);
  return test_support::run_process(args, dir.path());
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The hex digits of `object`, for the TI-83 program text.
std::string hex_of(const std::vector<std::uint8_t>& object) {
  static const char* const digits = "0123456789ABCDEF";
  std::string s;
  for (std::uint8_t b : object) {
    // The high half goes first: 0x3E becomes "3E". The digits are upper case because expect_data
    // compares the text exactly.
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// What libtifiles must read back for one target. The values are written out here, not taken from
// TargetInfo, so a wrong entry in the target table cannot agree with itself.
struct Expected {
  const char* target;
  Model model;
  int type;
  const char* name;  // the variable for the source hello.kiv
};

// The two TI-82 rows share a model and differ in type byte, in the case of the name and in the
// prefix that expect_data looks up by target. A new row whose target has no branch there is
// expected to hold the bare object, as ti85 does.
const Expected kTargets[] = {
    {"ti85", Model::kTi85, 0x0C, "hello"},
    {"ti82-oshell", Model::kTi82, 0x06, "hello"},
    {"ti82-ash", Model::kTi82, 0x05, "HELLO"},
    {"ti83", Model::kTi83, 0x05, "HELLO"},
    {"ti86", Model::kTi86, 0x12, "hello"},
};

// What the variable's data must hold after its length word, found without
// the packing code: the prefix or marker and the object, or for the TI-83
// the lines of hex digits that spell the object, then End, 0000, End.
void expect_data(const Expected& e, const std::vector<std::uint8_t>& data,
                 const std::vector<std::uint8_t>& object) {
  // This guards the two length bytes read next and the subtraction from an unsigned size. A fatal
  // check here leaves only expect_data; the calling test goes on.
  ASSERT_GE(data.size(), 2u);
  // The length word is stored low byte first and does not count itself: a body of 300 bytes starts
  // with 0x2C 0x01, 44 + 256.
  EXPECT_EQ(data[0] | data[1] << 8, static_cast<int>(data.size() - 2));
  const std::vector<std::uint8_t> body(data.begin() + 2, data.end());
  const std::string t = e.target;
  std::vector<std::uint8_t> expected;
  if (t == "ti82-ash") expected = {0xD9, 0x00, 0x20};
  if (t == "ti82-oshell") expected = {0xFE, 0x82, 0x0F};
  if (t == "ti86") expected = {0x8E, 0x28};
  // Outside the TI-83 the body is binary, so prefix plus object must match byte for byte with
  // nothing after it. The rest of the function reads the TI-83's text form only.
  if (t != "ti83") {
    expected.insert(expected.end(), object.begin(), object.end());
    EXPECT_EQ(body, expected);
    return;
  }
  // One empty line is there from the start, so that lines.back() is valid for the first token.
  std::vector<std::string> lines(1);
  // 0x3F ends a line, 0xD4 stands for the word End, and the remaining tokens are read as their
  // ASCII characters. The bytes 43 39 3F D4 3F 30 30 30 30 3F D4 give the lines "C9", "End",
  // "0000", "End".
  for (std::uint8_t token : body) {
    if (token == 0x3F)
      lines.emplace_back();
    else
      lines.back() += token == 0xD4 ? std::string("End") : std::string(1, static_cast<char>(token));
  }
  // Three closing lines and at least one line of digits; with fewer, lines.end() - 3 below could
  // point before the start.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ((std::vector<std::string>(lines.end() - 3, lines.end())),
            (std::vector<std::string>{"End", "0000", "End"}));
  std::string digits;
  // The bound is written as i + 3 < size to keep the unsigned arithmetic from wrapping. Joining
  // the lines makes the check independent of how many digits each line holds.
  for (size_t i = 0; i + 3 < lines.size(); ++i) digits += lines[i];
  EXPECT_EQ(digits, hex_of(object));
}

TEST(KivBuild, EveryExampleForEveryTargetReadsBackWithTifiles) {
  int built = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    if (entry.path().extension() != ".kiv") continue;
    const std::string source = read_file(entry.path());
    for (const Expected& e : kTargets) {
      SCOPED_TRACE(entry.path().filename().string() + " for " + e.target);
      // A fresh directory for each pair, so that a hello.asm or program file left by one target
      // cannot satisfy the checks for the next.
      TempDir dir;
      write_file(dir.path() / "hello.kiv", source);  // one name, so the variable name is known
      // No include option: our include files, or the TI-82 stand-ins.
      const TargetInfo target = *find_target(e.target);
      // Targets without an include file of ours would fail for want of one, so they are built with
      // --emulator; the same answer later decides which warning is expected.
      const bool ours = emu::has_calculator_include(target.emulator);
      std::vector<std::string> args = {"build", "hello.kiv", "--target", e.target};
      if (!ours) args.push_back("--emulator");
      ProcessResult r = kiv(args, dir);
      // A target that lacks one of the example's statements says so.
      const Compiled c = compile_kiv(target.compiler, source, false, "hello");
      if (const Diagnostic* error = c.first_error()) {
        EXPECT_NE(r.exit_code, 0);
        // The line comes from the compile done in this process, so the program must report the
        // same first error at the same place.
        EXPECT_TRUE(contains(r.err, "hello.kiv:" + std::to_string(error->line) + ": error: Error#"))
            << r.err;
        // A refused example leaves no file to read back and is not counted in `built`.
        continue;
      }
      // A failure here ends the whole test, not just this pair; the trace set above tells which
      // example and target it was.
      ASSERT_EQ(r.exit_code, 0) << r.output();
      ++built;
      // Drawing with the variables in the TI-83's graph buffer is warned of,
      // even where the pixels drawn miss them.
      if (ours)
        EXPECT_FALSE(contains(r.err, "warning") && !contains(r.err, "draws into the graph buffer"))
            << r.err;
      else
        EXPECT_TRUE(contains(r.err, "warning: built with the emulator's stand-in include files")) << r.err;

      // The object the .asm beside the file assembles to.
      const std::string asm_text = read_file(dir.path() / "hello.asm");
      // The texts can only be equal while compile_kiv above gets what the command line implies: no
      // optimisation, and the name hello from hello.kiv.
      EXPECT_EQ(asm_text, c.asm_text);
      // The assembler gets the emulator's include path, the one the program's build used too, so
      // a.image can stand for the object packed in the file.
      const as::Assembly a = as::assemble(asm_text, {emu::include_path(target.emulator), nullptr});
      ASSERT_TRUE(a.ok) << a.messages;

      const std::filesystem::path file = dir.path() / ("hello" + std::string(target.extension));
      const CalcFileRead read = read_with_tifiles(file.string());
      ASSERT_EQ(read.status, 0);
      EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
      EXPECT_EQ(read.model, e.model);
      EXPECT_EQ(read.computed_checksum, read.stored_checksum);
      // Fatal, because the lines below index the first variable.
      ASSERT_EQ(read.variables.size(), 1u);
      EXPECT_EQ(read.variables[0].name, e.name);
      EXPECT_EQ(read.variables[0].type, e.type);
      expect_data(e, read.variables[0].data, a.image);

      // The file the user sends runs as the source does.
      const std::vector<std::string> run = {"--target", e.target, "--text", "--max-steps", "3000000",
                                            "--keys", "K_ENTER,K_UP,K_EXIT,K_EXIT,K_EXIT"};
      // The two commands differ only in the program they name, so a difference in output comes
      // from packing or loading the calculator file.
      std::vector<std::string> from_file = {"run", file.filename().string()}, from_source = {"run", "hello.kiv"};
      from_file.insert(from_file.end(), run.begin(), run.end());
      from_source.insert(from_source.end(), run.begin(), run.end());
      const ProcessResult by_file = kiv(from_file, dir), by_source = kiv(from_source, dir);
      // The exit codes are compared with each other and not with 0: an example that loops until
      // the 3000000 steps are spent fails, and must fail alike both ways.
      EXPECT_EQ(by_file.out, by_source.out);
      EXPECT_EQ(by_file.exit_code, by_source.exit_code) << by_file.err << by_source.err;
    }
  }
  // Without a lower bound the test would pass on an empty directory, or if the compiler refused
  // everything. It is a minimum, so adding examples does not break it.
  EXPECT_GE(built, 12);  // every example on the shells' and the systems' targets
}

TEST(KivBuild, WritesTheSameAsmAsTheCompilerProgram) {
  TempDir dir;
  write_file(dir.path() / "game.kiv", read_file(kExamples / "hello.kiv"));
  // This program takes the source without its extension and the title as separate words, where kiv
  // takes one --description argument. Both must arrive at the title Space Race for the texts to
  // match.
  ASSERT_EQ(test_support::run_process({KIV85_PATH, "game", "0", "Space", "Race"}, dir.path()).exit_code, 0);
  const std::string expected = read_file(dir.path() / "game.asm");
  // kiv does not create missing output directories; OutputsThatCannotBeWritten shows the failure.
  std::filesystem::create_directory(dir.path() / "out");
  // With -o the .asm is written beside the output under its stem, here out/space.asm, which leaves
  // game.asm alone. The new name must not change the text.
  ProcessResult r = kiv({"build", "game.kiv", "--target", "ti85", "--description",
                         "Space Race", "-o", "out/space.85s"},
                        dir);
  ASSERT_EQ(r.exit_code, 0) << r.output();
  EXPECT_EQ(read_file(dir.path() / "out" / "space.asm"), expected);
  // The variable is named after the file it travels in.
  EXPECT_EQ(read_with_tifiles((dir.path() / "out" / "space.85s").string()).variables.at(0).name, "space");
}

// An include file the user owns, found in the order the user expects, before ours.
TEST(KivBuild, IncludeFilesFromTheDirectoriesGivenThenTheSourceDirectory) {
  TempDir dir;
  const std::filesystem::path own = dir.path() / "inc";
  std::filesystem::create_directory(own);
  // The program is built for the TI-83 from these copies, which stand for files the user owns.
  for (const char* f : {"ti-83.h", "keys-83.inc"})
    std::filesystem::copy_file(emu::calculator_include_dir() / f, own / f);
  write_file(dir.path() / "prog.kiv", "byte x\nx = 3\n  RET\n");

  ProcessResult found = kiv({"build", "prog.kiv", "--target", "ti83", "-I", "inc"}, dir);
  EXPECT_EQ(found.exit_code, 0) << found.output();
  EXPECT_FALSE(contains(found.err, "warning")) << found.err;

  // A broken copy first in the search wins over the good one.
  std::filesystem::create_directory(dir.path() / "bad");
  // The assembler rejects this line, which makes the choice of file visible: the build fails only
  // if bad/ti-83.h is the copy that was read.
  write_file(dir.path() / "bad" / "ti-83.h", "  LD Q,1\n");
  // Both spellings are used, -Ibad joined and -I inc apart. Since inc alone built without error,
  // the failure shows that the first directory wins.
  ProcessResult bad = kiv({"build", "prog.kiv", "--target", "ti83", "-Ibad", "-I", "inc"}, dir);
  EXPECT_NE(bad.exit_code, 0);

  // The source's own directory comes last.
  std::filesystem::copy(own, dir.path(), std::filesystem::copy_options::overwrite_existing |
                                             std::filesystem::copy_options::recursive);
  ProcessResult beside = kiv({"build", "prog.kiv", "--target", "ti83"}, dir);
  EXPECT_EQ(beside.exit_code, 0) << beside.output();
}

// The target has no include file of ours, and neither -I nor --emulator is given, so the build
// must stop and list what it lacks. Each symbol is matched with the newline and indent before it
// and the space after it, so a longer name that contains it does not count.
TEST(KivBuild, MissingIncludeNamesTheFileAndEverySymbolTheProgramNeeds) {
  TempDir dir;
  write_file(dir.path() / "hello.kiv", read_file(kExamples / "hello.kiv"));
  // An older output with known contents, so that the last check can tell whether a failed build
  // touched it.
  write_file(dir.path() / "hello.82p", "old");
  ProcessResult r = kiv({"build", "hello.kiv", "--target", "ti82-ash"}, dir);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(contains(r.err, "hello.kiv: error: cannot find the include file TI-82Ash.h")) << r.err;
  // cls, the loop and the decimal display: the names those lines use.
  for (const char* name : {"ROM_CALL", "CLEARLCD", "D_HL_DECI", "JUMP_NZ", "GRAPH_MEM"})
    EXPECT_TRUE(contains(r.err, std::string("\n  ") + name + " ")) << name << "\n" << r.err;
  EXPECT_FALSE(contains(r.err, "FIND_PIXEL")) << r.err;  // not used by this program
  EXPECT_EQ(read_file(dir.path() / "hello.82p"), "old");  // nothing replaced
}

// Where our include file serves, --emulator changes nothing but says so.
TEST(KivBuild, EmulatorOptionIsNoLongerNeededWithOurIncludeFiles) {
  TempDir dir;
  write_file(dir.path() / "hello.kiv", read_file(kExamples / "hello.kiv"));
  ProcessResult plain = kiv({"build", "hello.kiv", "--target", "ti83", "-o", "a.83p"}, dir);
  ASSERT_EQ(plain.exit_code, 0) << plain.output();
  ProcessResult r = kiv({"build", "hello.kiv", "--target", "ti83", "--emulator", "-o", "b.83p"}, dir);
  ASSERT_EQ(r.exit_code, 0) << r.output();
  EXPECT_TRUE(contains(r.err, "kiv: warning: --emulator is no longer needed for ti83")) << r.err;
  // Only the data is compared: the variables are named after their files, A and B, so the files as
  // a whole differ.
  EXPECT_EQ(read_with_tifiles((dir.path() / "a.83p").string()).variables.at(0).data,
            read_with_tifiles((dir.path() / "b.83p").string()).variables.at(0).data);
}

TEST(KivBuild, ErrorsPointAtTheSourceLine) {
  const struct {
    const char* source;
    const char* says;
  } cases[] = {
      // An assembly line of the source that the assembler rejects.
      {"byte x\nx = 1\n\n  LD Q,1\nx = 2\n  RET\n", "prog.kiv:4: error: "},
      // A label the program never defines, named in a statement.
      {"byte x\n\ngoto nowhere\n  RET\n", "prog.kiv:3: error: "},
      // A statement the target lacks.
      {"\npower_down\n", "prog.kiv:2: error: Error#7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    TempDir dir;
    write_file(dir.path() / "prog.kiv", c.source);
    // For ti83 --emulator adds a warning of its own, so the message is searched for and not
    // compared with the whole of standard error.
    ProcessResult r = kiv({"build", "prog.kiv", "--target", "ti83", "--emulator"}, dir);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(contains(r.err, c.says)) << r.err;
    // The errors come from different stages, the compiler and the assembler; at either one no
    // program file may appear.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prog.83p"));
  }
  TempDir dir;
  write_file(dir.path() / "prog.kiv", "  LD Q,1\n");
  ProcessResult r = kiv({"build", "prog.kiv", "--target", "ti83", "--emulator"}, dir);
  EXPECT_TRUE(contains(r.err, "prog.asm:")) << r.err;  // and the .asm line it became
}

// The default name comes from the source, and my-game has a hyphen the calculator does not accept.
// Both refusals must mention --name, since that option is the way out.
TEST(KivBuild, VariableNamesTheCalculatorWouldRefuse) {
  TempDir dir;
  write_file(dir.path() / "my-game.kiv", "  RET\n");
  // The string is only a switch and is never passed on: empty runs without --name, anything else
  // tries the eleven letters of toolongname.
  for (const char* name : {"", "--name=x"}) {
    std::vector<std::string> args = {"build", "my-game.kiv", "--target", "ti86", "--emulator"};
    if (*name) args.insert(args.end(), {"--name", "toolongname"});
    ProcessResult r = kiv(args, dir);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(contains(r.err, "--name")) << r.err;
  }
  // A valid --name replaces the name taken from the source but not the file's: the output is still
  // my-game.86p.
  ProcessResult r = kiv({"build", "my-game.kiv", "--target", "ti86", "--emulator", "--name", "Game2"}, dir);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_with_tifiles((dir.path() / "my-game.86p").string()).variables.at(0).name, "Game2");
}

TEST(KivBuild, TheOutputNamesTheVariableAndItsExtensionMustBeTheTargets) {
  TempDir dir;
  write_file(dir.path() / "dot.kiv", "  RET\n");
  std::filesystem::create_directory(dir.path() / "out");
  // Rows with a file are accepted and leave `says` empty and unchecked; rows with a null file are
  // refused and compare it in full. An output without an extension is accepted, while one that
  // belongs to another calculator is not.
  const struct {
    const char* target;
    std::vector<std::string> options;
    const char* file;      // written, holding `variable`; null when refused
    const char* variable;
    const char* says;      // on standard error
  } cases[] = {
      {"ti85", {"-o", "out/guess.85s"}, "out/guess.85s", "guess", ""},
      {"ti86", {"-o", "out/guess.86p", "--name", "Game"}, "out/guess.86p", "Game", ""},
      {"ti83", {"-o", "out/plain"}, "out/plain", "PLAIN", ""},
      {"ti85", {"-o", "DOT.85S"}, "DOT.85S", "DOT", ""},
      {"ti85", {"-o", "dot.8xp"}, nullptr, nullptr,
       "kiv: error: -o dot.8xp: .8xp is another calculator's file; a ti85 program is a .85s file "
       "(-o dot.85s)\n"},
      {"ti85", {"-o", "out/dot.83p"}, nullptr, nullptr,
       "kiv: error: -o out/dot.83p: .83p is the file of ti83; a ti85 program is a .85s file "
       "(-o out/dot.85s)\n"},
      {"ti83", {"-o", "dot.82p"}, nullptr, nullptr,
       "kiv: error: -o dot.82p: .82p is the file of ti82-oshell and ti82-ash; a ti83 program is a "
       ".83p file (-o dot.83p)\n"},
  };
  for (const auto& c : cases) {
    // Relies on each row starting with -o and its path, so that options[1] is the output.
    SCOPED_TRACE(c.options[1]);
    std::vector<std::string> args = {"build", "dot.kiv", "--target", c.target, "--emulator"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProcessResult r = kiv(args, dir);
    // The whole of standard error must equal the message. --emulator is passed as well, so the
    // refusal has to come before any warning about that option.
    if (!c.file) {
      EXPECT_EQ(r.exit_code, 2);
      EXPECT_EQ(r.err, c.says);
      continue;
    }
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The report names the file as given and then the variable, for example "wrote out/plain
    // (PLAIN, "; the size after it is left open.
    EXPECT_TRUE(r.out.starts_with("wrote " + std::string(c.file) + " (" + c.variable + ", ")) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / c.file));
  }
  // This must come before the /dev/null build, which does write dot.asm. It also needs a
  // case-sensitive file system, because the DOT.85S row uses the same stem in capitals.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "dot.asm"));  // nothing of the refused ones
  // A device is written into as it is; the .asm goes beside the source.
  const ProcessResult device = kiv({"build", "dot.kiv", "--target", "ti85", "--emulator", "-o",
                                    "/dev/null"},
                                   dir);
  EXPECT_EQ(device.exit_code, 0) << device.err;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "dot.asm"));
}

TEST(KivBuild, OptionsThatDoNothingOnTheTargetAreNamed) {
  TempDir dir;
  write_file(dir.path() / "dot.kiv", "  RET\n");
  // The messages are held in full and checked with starts_with, so they must come first on
  // standard error; later warnings are allowed.
  const std::string description =
      "kiv: warning: --description does nothing for ti83: only ti85 and ti82-oshell programs "
      "carry a title\n";
  const std::string include =
      "kiv: warning: -I does nothing with --emulator: the emulator's stand-in include files are "
      "used\n";
  // A useless option is only a warning, and the build still succeeds.
  ProcessResult r = kiv({"build", "dot.kiv", "--target", "ti83", "--description", "Dot"}, dir);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(r.err.starts_with(description)) << r.err;
  r = kiv({"build", "dot.kiv", "--target", "ti82-ash", "--emulator", "-I", "."}, dir);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(r.err.starts_with(include)) << r.err;
  // The counter-case: the TI-85 does carry a title, so the same option must pass without comment.
  r = kiv({"build", "dot.kiv", "--target", "ti85", "--description", "Dot"}, dir);
  EXPECT_FALSE(contains(r.err, "does nothing")) << r.err;
  // The source is a bare RET, so the one warning counted is that --description does nothing on
  // this target. --werror therefore covers warnings about options as well as those from the
  // compiler.
  r = kiv({"build", "dot.kiv", "--target", "ti86", "--description", "Dot", "--werror"}, dir);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(contains(r.err, "dot.kiv: error: 1 warning, failing as --werror asks")) << r.err;
}

TEST(KivBuild, OutputsThatCannotBeWritten) {
  TempDir dir;
  write_file(dir.path() / "prog.kiv", "  RET\n");
  {
    // No such directory: not even the .asm is written.
    ProcessResult r = kiv({"build", "prog.kiv", "--target", "ti83", "--emulator", "-o",
                           "absent/prog.83p"}, dir);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(contains(r.err, "error: ")) << r.err;
  }
  // The output directory has to be found missing before the first file is written, or the .asm
  // would be left behind by a failed build.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prog.asm"));
  // A run that cannot save its screenshot counts as failed, even though the program itself returns
  // normally.
  ProcessResult r = kiv({"run", "prog.kiv", "--target", "ti83", "--screen", "absent/shot.png"}, dir);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(contains(r.err, "absent/shot.png")) << r.err;
}

TEST(KivBuild, SizesGiveEachLinesBytesAndStraightTStates) {
  // x = 5 is LD A,5 / LD (var_x),A: 5 bytes, 7 + 13 T-states; the if line
  // jumps, so it has bytes and no T-states.
  TempDir dir;
  write_file(dir.path() / "s.kiv", "byte x\nx = 5\nif (x == 5)\n  x = 6\nendif\n  RET\n");
  const ProcessResult r = kiv({"build", "s.kiv", "--target", "ti83", "--sizes"}, dir);
  ASSERT_EQ(r.exit_code, 0) << r.output();
  EXPECT_TRUE(contains(r.out, "     2      5        20  x = 5\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "-  if (x == 5)\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "heaviest lines:\n")) << r.out;
}

TEST(KivRun, StatsCountTheProgramApartFromTheSystem) {
  TempDir dir;
  write_file(dir.path() / "s.kiv", "byte x\nx = 5\n  RET\n");
  const ProcessResult r = kiv({"run", "s.kiv", "--target", "ti83", "--stats"}, dir);
  ASSERT_EQ(r.exit_code, 0) << r.output();
  // LD A,5 (7), LD (var_x),A (13), RET (10), after the header's SET (23).
  EXPECT_TRUE(contains(r.out, "program T-states: 53\n")) << r.out;
  // The source stores to its variable directly and calls nothing in the system, so the count is
  // exactly 0.
  EXPECT_TRUE(contains(r.out, "system calls: 0 ")) << r.out;
  // With -O only the presence of the figure is checked; the optimised size is not fixed here.
  const ProcessResult o = kiv({"run", "s.kiv", "--target", "ti83", "--stats", "-O"}, dir);
  ASSERT_EQ(o.exit_code, 0) << o.output();
  EXPECT_TRUE(contains(o.out, "program bytes: ")) << o.out;
}

TEST(KivRun, HelloShowsTheNumbersAndTheScreen) {
  TempDir dir;
  ProcessResult r = kiv({"run", (kExamples / "hello.kiv").string(), "--target", "ti85", "--text"}, dir);
  ASSERT_EQ(r.exit_code, 0) << r.output();
  // Ten numbers, each right-aligned in five columns, come out as one unbroken line of 50
  // characters.
  EXPECT_TRUE(contains(r.out, "    1    2    3    4    5    6    7    8    9   10\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "\n|    1    2    3    4 |\n")) << r.out;  // the text screen, 21 wide
}

TEST(KivRun, ScreenIsAPngAtFourTimesTheSize) {
  // Only the width varies. Both screens have 64 rows, so the height checked below is 4 * 64 = 256
  // for either.
  const struct {
    const char* target;
    int width;
  } cases[] = {{"ti85", 128}, {"ti83", 96}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    TempDir dir;
    ProcessResult r = kiv({"run", (kExamples / "bounce.kiv").string(), "--target", c.target, "--screen",
                           "shot.png"},
                          dir);
    ASSERT_EQ(r.exit_code, 0) << r.output();
    // libpng's simplified interface wants the structure zeroed and its version set before reading
    // begins.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir.path() / "shot.png").c_str())) << image.message;
    // The format has to be chosen between the two read calls and before the buffer is sized,
    // because PNG_IMAGE_SIZE depends on it. Grey gives one byte a pixel, which the indexing in
    // `at` relies on.
    image.format = PNG_FORMAT_GRAY;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(image.width, static_cast<unsigned>(4 * c.width));
    EXPECT_EQ(image.height, 256u);
    // bounce draws the point (10, 10), row 63 - 10 from the top: a dark 4x4 square.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * image.width + x]; };
    // The point covers columns 40 to 43 and rows 212 to 215. The first two checks take opposite
    // corners, (40, 212) and (43, 215); the third takes (44, 212), just to the right, which must
    // be light.
    EXPECT_LT(at(4 * 10, 4 * 53), 128);
    EXPECT_LT(at(4 * 10 + 3, 4 * 53 + 3), 128);
    EXPECT_GT(at(4 * 11, 4 * 53), 128);
  }
}

TEST(KivRun, KeysDumpsAndTrace) {
  TempDir dir;
  // One --keys list may mix key names with numbers, here a hexadecimal one.
  ProcessResult keys = kiv({"run", (kExamples / "keys.kiv").string(), "--target", "ti83", "--keys",
                            "K_STO,$23,K_EXIT", "--dump", "k"},
                           dir);
  ASSERT_EQ(keys.exit_code, 0) << keys.output();
  // The dump follows the program's own text on standard output.
  EXPECT_EQ(keys.out, "XT\nk = 55\n");

  write_file(dir.path() / "v.kiv",
             "word w\nstring s 8\nbyte b\nw = 1000\ns = \"HI\"\nif (w == 1)\nb = 1\nendif\n  RET\n");
  // The trace goes to standard error and the dumps to standard output, in the order they were
  // asked for, so each stream can be compared whole.
  ProcessResult dumps = kiv({"run", "v.kiv", "--target", "ti86", "--dump", "w:w", "--dump", "s:s",
                             "--trace"},
                            dir);
  ASSERT_EQ(dumps.exit_code, 0) << dumps.output();
  EXPECT_EQ(dumps.out, "w = 1000\ns = \"HI\"\n");
  // Line 7 never runs, endif is only a label, and 9 is the source's own RET.
  EXPECT_EQ(dumps.err, "v.kiv:4: w = 1000\nv.kiv:5: s = \"HI\"\nv.kiv:6: if (w == 1)\nv.kiv:9:   RET\n");

  ProcessResult unknown = kiv({"run", "v.kiv", "--target", "ti86", "--dump", "nope"}, dir);
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_TRUE(contains(unknown.err, "no variable nope")) << unknown.err;
  // An unknown key name is a usage error, exit 2, while the unknown variable above is a failed
  // run, exit 1.
  ProcessResult bad_key = kiv({"run", "v.kiv", "--target", "ti86", "--keys", "K_NOPE"}, dir);
  EXPECT_EQ(bad_key.exit_code, 2);
  EXPECT_TRUE(contains(bad_key.err, "K_NOPE")) << bad_key.err;
}

// On the TI-83 and TI-86 the seed mixes in R: a run with --seed N repeats,
// another seed gives another number.
TEST(KivRun, SeedRepeatsARunWithRandomNumbers) {
  TempDir dir;
  write_file(dir.path() / "r.kiv", "word a\nget_rand\na = (rand)\n  RET\n");
  // The check inside is EXPECT because ASSERT cannot be used in a function that returns a value.
  // Each call starts a new process, so equal results cannot come from state kept in memory.
  auto run = [&](const char* seed) {
    ProcessResult r = kiv({"run", "r.kiv", "--target", "ti86", "--seed", seed, "--dump", "a:w"}, dir);
    EXPECT_EQ(r.exit_code, 0) << r.output();
    return r.out;
  };
  EXPECT_EQ(run("7"), run("7"));
  // Both seeds are fixed, so the two numbers are the same on each run of the test and the
  // inequality is not left to chance.
  EXPECT_NE(run("7"), run("8"));
}

TEST(KivRun, DumpsElementsAndCellsAsDeclared) {
  TempDir dir;
  // The bytes put into t are 27, 7, 65 and 66, which print as \x1B, \x07, A and B. They fill all
  // four bytes of the string, so nothing but its declared size ends the text.
  write_file(dir.path() / "v.kiv",
             "barray a 4\nwarray w 3\nbmatrix m 3 4\nwmatrix n 2 2\nword x\nstring s 4\n"
             "string t 4\n"
             "x = 1234\na[2] = 7\nw[1] = 999\nm{1,2} = 9\nn{1,1} = 500\ns = \"OK\"\n"
             "t[0] = 27\nt[1] = 7\nt[2] = 65\nt[3] = 66\n  RET\n");
  // A word prints as a word without :w; word elements, stored high byte
  // first, read as the program reads them; m{k} is element k.
  // A string shows at most its declared size, non-printing bytes escaped.
  ProcessResult r = kiv({"run", "v.kiv", "--target", "ti83", "--dump", "a[2]", "--dump", "w[1]",
                         "--dump", "m{1,2}", "--dump", "m{7}", "--dump", "n{1,1}", "--dump", "x",
                         "--dump", "s[1]:s", "--dump", "x:w", "--dump", "t:s"},
                        dir);
  ASSERT_EQ(r.exit_code, 0) << r.output();
  // m{1,2} and m{7} are the same cell of the 3 by 4 matrix: 1 + 2 * 3 = 7, so the first index
  // moves fastest, where 1 * 4 + 2 would be 6. s[1]:s starts inside "OK" and prints from its
  // second character.
  EXPECT_EQ(r.out, "a[2] = 7\nw[1] = 999\nm{1,2} = 9\nm{7} = 9\nn{1,1} = 500\nx = 1234\n"
                   "s[1] = \"K\"\nx = 1234\nt = \"\\x1B\\x07AB\"\n");

  // Indices start at 0, so a[4] is the first one outside four elements. Messages about a suffix
  // repeat the name without it: x:s is reported as --dump x.
  const struct {
    const char* dump;
    const char* says;
  } refused[] = {
      {"x[1]", "v.kiv: error: --dump x[1]: x[1]: x is a word, not an array\n"},
      {"a[4]", "v.kiv: error: --dump a[4]: a[4] is outside a (4 elements)\n"},
      {"a{1,1}", "v.kiv: error: --dump a{1,1}: a{1,1}: a is a barray 4, its elements are written a[i]\n"},
      // A suffix names the type the user expects: another is refused.
      {"x:s", "v.kiv: error: --dump x: x is word, not a string\n"},
      {"a[1]:s", "v.kiv: error: --dump a[1]: a[1] is byte, not a string\n"},
      {"a[1]:w", "v.kiv: error: --dump a[1]: a[1] is byte, not a word\n"},
      {"s:w", "v.kiv: error: --dump s: s is string 4, not a word\n"},
  };
  for (const auto& c : refused) {
    ProcessResult bad = kiv({"run", "v.kiv", "--target", "ti83", "--dump", c.dump}, dir);
    EXPECT_EQ(bad.exit_code, 1) << c.dump;
    EXPECT_EQ(bad.err, c.says);
  }
}

TEST(KivRun, UntilKeysEndsTheRunWhenTheKeysAreUsedUp) {
  TempDir dir;
  // A game loop that never returns: it counts the keys it gets.
  write_file(dir.path() / "loop.kiv",
             "byte k\nbyte n\nn = 0\nloop:\nk = (readkey)\nif (k == 0)\ngoto loop\nendif\n"
             "n = (n + 1)\npt_on n 5\ngoto loop\n");
  // The program never returns, yet the run succeeds and still prints its dump and writes its
  // screen. The three keys each add 1 to n, and the scan after them ends the run before a fourth
  // addition.
  ProcessResult r = kiv({"run", "loop.kiv", "--target", "ti86", "--keys", "K_UP,K_DOWN,K_ENTER",
                         "--until-keys", "--dump", "n", "--screen", "shot.png"},
                        dir);
  EXPECT_EQ(r.exit_code, 0) << r.output();
  EXPECT_EQ(r.out, "n = 3\n");
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "shot.png"));
  // Without it the loop spends the budget, and the run fails.
  ProcessResult spent = kiv({"run", "loop.kiv", "--target", "ti86", "--keys", "K_UP",
                             "--max-steps", "20000", "--dump", "n"},
                            dir);
  EXPECT_EQ(spent.exit_code, 1);
  // The dump is printed even though the run failed, with the one key that the script gave counted.
  EXPECT_EQ(spent.out, "n = 1\n");
  EXPECT_TRUE(contains(spent.err, "the key script ran out")) << spent.err;
}

TEST(KivRun, FaultsNameTheSourceLineThatWasRunning) {
  const struct {
    const char* source;
    std::vector<std::string> options;
    const char* says;
  } cases[] = {
      {"byte x\nx = 5\n\n  LD ($1001),A\n  RET\n", {}, "prog.kiv:4: fault: write to ROM at $1001"},
      // Runs on inside the comparison routine, called from line 3.
      {"byte x\nx = 1\nwhile (x == 1)\nendwhile\n  RET\n", {"--max-steps", "5000"},
       "fault: the program did not return within 5000 steps"},
      // Waits for a second key that the script does not give.
      {"byte k\nk = (waitkey)\nk = (waitkey)\n  RET\n", {"--keys", "K_UP", "--max-steps", "20000"},
       "prog.kiv:3: fault: the program did not return within 20000 steps; the key script ran out"},
      // No RET: the program runs into its data section and beyond.
      {"byte x\nx = 1\n", {}, "prog.kiv:2: fault: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    TempDir dir;
    write_file(dir.path() / "prog.kiv", c.source);
    std::vector<std::string> args = {"run", "prog.kiv", "--target", "ti85"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ProcessResult r = kiv(args, dir);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(contains(r.err, c.says)) << r.err;
    // A search that may only match at position 0, so the fault must be the first thing on standard
    // error and must begin with the source's name, also where the row gives no line.
    EXPECT_TRUE(r.err.rfind("prog.kiv:", 0) == 0) << r.err;
  }
}

TEST(KivRun, LinkedCalculatorsExchangeBytes) {
  TempDir dir;
  // The loop bounds are inclusive: 1 to 3 sends 10, 20 and 30, and 0 to 2 on the other side
  // receives three bytes. The counts must match, or one side would wait for a byte that never
  // comes.
  write_file(dir.path() / "send.kiv", "byte i\nfor i = 1 to 3\nsend_byte (i * 10)\nnext\n  RET\n");
  write_file(dir.path() / "get.kiv",
             "barray got 3\nbyte i\nfor i = 0 to 2\ngot[i] = (get_byte)\nnext\ndisp deci got[2]\n  RET\n");
  ProcessResult r = kiv({"run", "send.kiv", "--target", "ti86", "--link", "get.kiv"}, dir);
  ASSERT_EQ(r.exit_code, 0) << r.output();
  // The sender displays nothing, so the output is only the partner's, under a heading with its
  // file name. got[2] is the third byte, 30, in five columns.
  EXPECT_EQ(r.out, "--- get.kiv ---\n   30\n");
}

TEST(KivCommandLine, HelpVersionAndUsageErrors) {
  TempDir dir;
  for (const char* help : {"--help", "-h"}) {
    ProcessResult r = kiv({help}, dir);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(contains(r.out, "usage: kiv build")) << r.out;
  }
  ProcessResult version = kiv({"--version"}, dir);
  EXPECT_EQ(version.exit_code, 0);
  // Only the beginning is checked, so a new version number does not break the test.
  EXPECT_EQ(version.out.rfind("kiv ", 0), 0u);
  // x.kiv does not exist in the scratch directory. A source that cannot be read gives exit 1, as
  // the last case here shows, so exit 2 means that the arguments were rejected before the source
  // was opened.
  const std::vector<std::string> wrong[] = {
      {},
      {"make", "x.kiv"},
      {"build", "x.kiv"},
      {"build", "x.kiv", "--target", "ti84"},
      {"run", "x.kiv", "--target", "ti85", "--dump", "x:q"},
      {"run", "x.kiv", "--target", "ti85", "--max-steps", "many"},
      {"run", "x.kiv", "--target", "ti83", "--seed", "-1"},
      {"build", "x.kiv", "--target", "ti85", "--frobnicate"},
  };
  for (const auto& args : wrong) {
    ProcessResult r = kiv(args, dir);
    EXPECT_EQ(r.exit_code, 2) << r.err;
    EXPECT_FALSE(r.err.empty());
  }
  ProcessResult absent = kiv({"build", "absent.kiv", "--target", "ti85"}, dir);
  EXPECT_EQ(absent.exit_code, 1);
  EXPECT_TRUE(contains(absent.err, "absent.kiv: error:")) << absent.err;
}

}  // namespace
}  // namespace kiv::tool

namespace kiv::tool {
namespace {

// A source of `n` bytes of data, then RET.
std::string data_bytes(std::size_t n) {
  std::string s;
  // One .db line for each 32 bytes, the last one shorter: 40 bytes give a line of 32 and a line of
  // 8. With n = 0 only the RET remains.
  for (std::size_t i = 0; i < n; i += 32) {
    s += "  .db 0";
    // The first byte of the line is already written, hence i + 1; the minimum stops the last line
    // at n.
    for (std::size_t j = i + 1; j < std::min(n, i + 32); ++j) s += ",0";
    s += "\n";
  }
  return s + "  RET\n";
}

// What the TI-83 needs is the hex text plus the copy: at the limit a
// warning, one byte past it a refusal with the figures and no file.
TEST(KivBuild, SizesBesideWhatTheCalculatorHas) {
  TempDir dir;
  // The limit is computed by the code under test, so the sources follow it; the literal 27463
  // below ties it to a fixed memory size.
  const std::size_t most = largest_code_that_fits(*find_target("ti83"));  // header 4, RET 1
  // most - 5 bytes of data, 4 of header and 1 for RET make exactly `most`, the largest program
  // that still builds.
  write_file(dir.path() / "full.kiv", data_bytes(most - 5));
  ProcessResult r = kiv({"build", "full.kiv", "--target", "ti83"}, dir);
  ASSERT_EQ(r.exit_code, 0) << r.output();
  EXPECT_TRUE(contains(r.out, "size: " + std::to_string(most) + " bytes of program take ")) << r.out;
  EXPECT_TRUE(contains(r.out, "of 27463 bytes")) << r.out;
  EXPECT_TRUE(contains(r.err, "full.kiv: warning: the program takes 100.0 %")) << r.err;

  // One byte more of data makes the program most + 1 bytes, the smallest that must be refused.
  write_file(dir.path() / "over.kiv", data_bytes(most - 4));
  r = kiv({"build", "over.kiv", "--target", "ti83"}, dir);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(contains(r.err, "over.kiv: error: the program does not fit the calculator: " +
                                  std::to_string(most + 1) + " bytes of program need " +
                                  std::to_string(bytes_needed(*find_target("ti83"), most + 1))))
      << r.err;
  EXPECT_TRUE(contains(r.err, "more than the 27463 bytes of the TI-83's user memory")) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "over.83p"));

  // A long source is refused as soon as its code is sure not to fit,
  // before anything is assembled or written.
  std::string lines = "byte x\n";
  // At 5 bytes for each x = 5 this comes to about 100000 bytes, far beyond the TI-83's memory, so
  // the limit is passed long before the last line.
  for (int i = 0; i < 20000; ++i) lines += "x = 5\n";
  write_file(dir.path() / "long.kiv", lines);
  r = kiv({"build", "long.kiv", "--target", "ti83"}, dir);
  EXPECT_EQ(r.exit_code, 1);
  // The message says "at least" because the compile stops early and the full size is never known.
  EXPECT_TRUE(contains(r.err, ": error: the program does not fit the calculator: at least ")) << r.err;
  EXPECT_TRUE(contains(r.err, "(the compile stopped at this line)")) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "long.asm"));

  // The same program fits a TI-85 and a TI-86 (whose figure is unconfirmed).
  r = kiv({"build", "over.kiv", "--target", "ti85"}, dir);
  EXPECT_EQ(r.exit_code, 0) << r.output();
  EXPECT_TRUE(contains(r.out, "of 28280 bytes")) << r.out;
  r = kiv({"build", "over.kiv", "--target", "ti86"}, dir);
  EXPECT_EQ(r.exit_code, 0) << r.output();
  EXPECT_TRUE(contains(r.err, "leaving little for anything else (unconfirmed)")) << r.err;
}

// The command line's rules for keys, step budgets, descriptions and "--":
// keys from every --keys and the key script, in order; every slip refused
// with exit 2 and a message that names it.
TEST(KivCommandLine, KeysStepsDescriptionsAndTheEndOfOptions) {
  TempDir dir;
  const std::string three_keys = "byte a\nbyte b\nbyte c\na = (waitkey)\nb = (waitkey)\n"
                                 "c = (waitkey)\n  RET\n";
  // The leading hyphen makes this name look like an option; the last accepted row reaches it after
  // "--".
  write_file(dir.path() / "-p.kiv", three_keys);
  write_file(dir.path() / "p.kiv", three_keys);
  // The script tries a comment line, a CRLF ending, a blank line, leading spaces and a comment
  // after a key. It yields two keys, K_DOWN and 9, and 9 is the code that K_ENTER gives in the
  // other rows.
  write_file(dir.path() / "k.txt", "# the last two\nK_DOWN\r\n\n  9  # enter\n");
  write_file(dir.path() / "bad.txt", "K_DOWN\nK_UP K_DOWN\n");
  const std::vector<std::string> dumps = {"--dump", "a", "--dump", "b", "--dump", "c"};
  // Three ways to give K_UP, K_DOWN, K_ENTER in that order, so that a single expected output
  // serves them all.
  const std::vector<std::string> accepted[] = {
      {"--keys", "K_UP", "--keys", "K_DOWN,K_ENTER"},
      {"--keys", "K_UP", "--keys-file", "k.txt"},
      {"--keys", "K_UP,K_DOWN,K_ENTER", "--", "-p.kiv"},
  };
  for (const auto& options : accepted) {
    std::vector<std::string> args = {"run", "--target", "ti85"};
    args.insert(args.end(), dumps.begin(), dumps.end());
    args.insert(args.end(), options.begin(), options.end());
    // The row with "--" already names its source, and a second one would be refused.
    if (options.back() != "-p.kiv") args.push_back("p.kiv");
    ProcessResult r = kiv(args, dir);
    EXPECT_EQ(r.exit_code, 0) << options[3] << r.output();
    // The three waits take the keys in order, so a, b and c hold 4, 1 and 9; a swapped or lost key
    // would show in the dumps. options[3] labels a failure, so each row needs at least four
    // entries.
    EXPECT_EQ(r.out, "a = 4\nb = 1\nc = 9\n") << options[3];
  }
  // 18446744073709551616 is 2^64, one more than the uint64_t step budget can hold. Characters of a
  // description count from 1, so the newline in "a\n" is at 2. In the last row --emulator follows
  // "--" and is therefore read as a second source.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } refused[] = {
      {{"run", "p.kiv", "--target", "ti85", "--keys", "K_UP,,K_DOWN"}, "an empty entry in --keys"},
      {{"run", "p.kiv", "--target", "ti85", "--keys", ""}, "--keys needs at least one key"},
      {{"run", "p.kiv", "--target", "ti85", "--keys-file", "k.txt", "--keys-file", "k.txt"},
       "--keys-file given twice"},
      {{"run", "p.kiv", "--target", "ti85", "--keys-file", "bad.txt"},
       "bad.txt: error: line 2: one key a line, not K_UP K_DOWN"},
      {{"run", "p.kiv", "--target", "ti85", "--keys-file", "none.txt"},
       "--keys-file none.txt cannot be read"},
      {{"run", "p.kiv", "--target", "ti85", "--max-steps", "18446744073709551616"},
       "--max-steps 18446744073709551616 is out of range"},
      {{"run", "p.kiv", "--target", "ti85", "--max-steps", "-1"}, "a positive number, not -1"},
      {{"run", "p.kiv", "--target", "ti85", "--max-steps", "0"}, "a positive number, not 0"},
      {{"build", "p.kiv", "--target", "ti85", "--description", "a\n  HALT"},
       "the description \"a\\n  HALT\" holds a control character (\\n) at character 2"},
      {{"build", "p.kiv", "--target", "ti82-oshell", "--description", std::string(255, 'x')},
       "is 255 characters long; the program's header holds at most 254"},
      {{"build", "p.kiv", "--target", "ti85", "--description", "a \"b\""},
       "holds a double quote at character 3"},
      {{"build", "--target", "ti85", "--", "-p.kiv", "--emulator"}, "more than one source file"},
  };
  // These are the four files written above, in sorted order. The accepted runs used the same
  // directory, so the comparison also shows that a plain run leaves no files behind.
  const std::vector<std::string> before = {"-p.kiv", "bad.txt", "k.txt", "p.kiv"};
  for (const auto& c : refused) {
    ProcessResult r = kiv(c.args, dir);
    EXPECT_EQ(r.exit_code, 2) << c.says;
    EXPECT_TRUE(contains(r.err, c.says)) << r.err;
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      left.push_back(e.path().filename().string());
    // directory_iterator gives entries in no fixed order, so they are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, before) << c.says;
  }
}

}  // namespace
}  // namespace kiv::tool

namespace kiv::tool {
namespace {

TEST(KivRun, CalculatorFilesOfAnotherTargetOrDamagedAreRefused) {
  TempDir dir;
  write_file(dir.path() / "hello.kiv", read_file(kExamples / "hello.kiv"));
  // A sound TI-83 file, so the first case can only be refused because the target asked for is
  // another one.
  ASSERT_EQ(kiv({"build", "hello.kiv", "--target", "ti83"}, dir).exit_code, 0);
  // The extension is right for ti86, so this file gets past the check that stops the first case
  // and fails on its contents.
  write_file(dir.path() / "junk.86p", "not a calculator file");
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"run", "hello.83p", "--target", "ti85"}, "hello.83p is not a ti85 file (.85s)"},
      {{"run", "junk.86p", "--target", "ti86"}, "cannot read junk.86p as a calculator file"},
  };
  for (const auto& c : cases) {
    ProcessResult r = kiv(c.args, dir);
    EXPECT_EQ(r.exit_code, 1) << c.says;
    EXPECT_TRUE(contains(r.err, c.says)) << r.err;
  }
}

}  // namespace
}  // namespace kiv::tool
