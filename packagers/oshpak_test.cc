/*
 * Runs OSHPAK from its argument list to the stored file, with MemoryFiles in place of a disk. A
 * typical case stores an object under the lower-cased name, calls the oshpak helper, then compares
 * the exit code, the two streams and the .82P entry. Expected files are built with p82_image and
 * oshpak_variable, so the cases pin which name and object bytes go in, not the byte layout itself.
 */
#include "oshpak.h"

#include <gtest/gtest.h>

#include <sstream>

#include "memory_files.h"

namespace kiv::pack {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every output checked below starts with this text, error cases included.
const std::string kBanner = "OSHPAK - OShell-82 program packer\n\n";

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

Outcome oshpak(files::MemoryFiles& files, std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = run_oshpak(args, files, out, err);
  return {code, out.str(), err.str()};
}

// An argument of nothing but blanks counts as no name at all, so both command lines end in the
// usage text and exit code 1.
TEST(Oshpak, UsageForAnEmptyCommandLine) {
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"  "}}) {
    files::MemoryFiles files;
    const Outcome run = oshpak(files, args);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out,
              kBanner +
                  "USAGE:  OSHPAK <objfile>\n"
                  "Don't include the .OBJ extension.  Output will be <objfile>.82P.\n"
                  "It's recommended that you use at least one illegal character such as a "
                  "lowercase\n"
                  "letter, a hyphen, etc in the <objfile> parameter so nobody can simply run "
                  "the\n"
                  "program from the TI-OS.\n");
    EXPECT_TRUE(files.files.empty());
  }
}

// The object is found only if the leading blanks are dropped and "G" becomes "g" before the
// extension is added.
TEST(Oshpak, WritesTheProtectedProgram) {
  files::MemoryFiles files;
  files.files["game.OBJ"] = {1, 2, 3};
  const Outcome run = oshpak(files, {"  Game"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, kBanner + "Done\n");
  EXPECT_EQ(run.err, "");  // lower case is the point here, not worth a warning
  EXPECT_EQ(files.files.at("game.82P"), p82_image(oshpak_variable("game"), Bytes{1, 2, 3}));
}

// Several arguments are joined with one blank into a single name. Lower-casing stops at the last
// "/", so the directory keeps its capital, and the variable name leaves the directory out.
TEST(Oshpak, Names) {
  EXPECT_EQ(oshpak_name(std::vector<std::string>{"  Game"}), "game");
  EXPECT_EQ(oshpak_name(std::vector<std::string>{"My", "GAME"}), "my game");
  EXPECT_EQ(oshpak_name(std::vector<std::string>{"Work/Game"}), "Work/game");

  files::MemoryFiles files;
  files.files["Work/my-game.OBJ"] = {0xC9};
  EXPECT_EQ(oshpak(files, {"Work/My-Game"}).code, 0);
  EXPECT_EQ(files.files.at("Work/my-game.82P"), p82_image(oshpak_variable("my-game"), Bytes{0xC9}));
}

TEST(Oshpak, MissingObjectIsReportedAndCreatesNothing) {
  files::MemoryFiles files;
  const Outcome run = oshpak(files, {"prog"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out, kBanner + "ERROR: couldn't open prog.OBJ\n");
  EXPECT_TRUE(files.files.empty());
}

// One byte past the limit: 65515 + 1 = 65516.
TEST(Oshpak, TooLargeObjectIsRefused) {
  files::MemoryFiles files;
  files.files["big.OBJ"] = Bytes(kP82MaxObjectSize + 1);
  const Outcome run = oshpak(files, {"big"});
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(run.out, kBanner + "ERROR: big.OBJ is too large (65516 bytes; a .82P program holds at most 65515)\n");
  EXPECT_EQ(files.files.count("big.82P"), 0u);
}

// Only the variable name is cut. "space invaders" has 14 characters and its first 8, the blank
// included, are "space in"; the file names keep all 14.
TEST(Oshpak, LongNameIsCutWithAWarning) {
  files::MemoryFiles files;
  files.files["space invaders.OBJ"] = {1};
  const Outcome run = oshpak(files, {"Space", "Invaders"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, kBanner + "Done\n");
  EXPECT_EQ(run.err,
            "Warning: variable name space invaders is longer than 8 characters;"
            " it is stored as space in\n");
  EXPECT_EQ(files.files.at("space invaders.82P"),
            p82_image(oshpak_variable("space in"), Bytes{1}));
}

// The object is read and the write then fails, so the error number itself becomes the exit code,
// unlike the fixed 2 and 3 above.
TEST(Oshpak, OtherFileErrorsAreRuntimeErrors) {
  files::MemoryFiles files;
  files.files["prog.OBJ"] = {1};
  files.write_errors["prog.82P"] = {28, false};
  const Outcome run = oshpak(files, {"prog"});
  EXPECT_EQ(run.code, 28);
  EXPECT_EQ(run.out, kBanner + "Runtime error 28 on prog.82P: No space left on device\n");
}

}  // namespace
}  // namespace kiv::pack
