/*
 * Runs the whole wrapper against files held in memory and checks its exit code, both output
 * streams and the files left behind. Each test fills the store with objects or planned errors,
 * calls the helper, then looks into the same store. Expected files are built with p82_image and
 * wrap82_variable themselves, so these tests cover names, limits, messages and the choice of
 * fields passed on, not the byte layout.
 */
#include "wrap82.h"

#include <gtest/gtest.h>

#include <sstream>

#include "memory_files.h"
#include "var_names.h"

namespace kiv::pack {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// The store is taken by reference, so a test can inspect what was written or run the wrapper again
// on the same files.
Outcome wrap82(files::MemoryFiles& files, std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = run_wrap82(args, files, out, err);
  return {code, out.str(), err.str()};
}

TEST(Wrap82, UsageUnlessExactlyOneArgument) {
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"a", "b"}}) {
    files::MemoryFiles files;
    const Outcome run = wrap82(files, args);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "Usage: WRAP82 objfile (without extension)\n");
    EXPECT_TRUE(files.files.empty());
  }
}

TEST(Wrap82, WritesTheProgramFile) {
  files::MemoryFiles files;
  files.files["PROG.OBJ"] = {1, 2, 3};
  const Outcome run = wrap82(files, {"prog"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "Data written to PROG.82P\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(files.files.at("PROG.82P"), p82_image(wrap82_variable("PROG"), Bytes{1, 2, 3}));
}

TEST(Wrap82, FileAndVariableNames) {
  struct Case {
    const char* arg;
    const char* base;  // <base>.OBJ read, <base>.82P written
    const char* name;
  };
  // Upper-casing starts after the last "/" only, while the variable name starts after the last "/"
  // or "\". So "./a\b/c\d" keeps "./a\b/" as typed, turns "c\d" into "C\D" and names the variable
  // D.
  for (const Case& c : {Case{"game", "GAME", "GAME"},
                        Case{"work/game", "work/GAME", "GAME"},
                        Case{"Work/Sub/g1", "Work/Sub/G1", "G1"},
                        Case{"work\\game", "WORK\\GAME", "GAME"},
                        Case{"./a\\b/c\\d", "./a\\b/C\\D", "D"}}) {
    files::MemoryFiles files;
    files.files[std::string(c.base) + ".OBJ"] = {0xC9};
    const Outcome run = wrap82(files, {c.arg});
    EXPECT_EQ(run.out, std::string("Data written to ") + c.base + ".82P\n") << c.arg;
    EXPECT_EQ(files.files[std::string(c.base) + ".82P"],
              p82_image(wrap82_variable(c.name), Bytes{0xC9}))
        << c.arg;
  }
}

TEST(Wrap82, MissingObjectWritesNothing) {
  files::MemoryFiles files;
  const Outcome run = wrap82(files, {"work/prog"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out, "ERROR: couldn't open work/PROG.OBJ\n");
  EXPECT_TRUE(files.files.empty());
}

TEST(Wrap82, TooLargeObjectIsRefused) {
  files::MemoryFiles files;
  files.files["BIG.OBJ"] = Bytes(kP82MaxObjectSize + 1);
  const Outcome run = wrap82(files, {"big"});
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(run.out, "ERROR: BIG.OBJ is too large (65516 bytes; a .82P program holds at most 65515)\n");
  EXPECT_EQ(files.files.count("BIG.82P"), 0u);

  // One byte less is exactly the limit: 65515 object bytes are accepted and give a file of 65535 +
  // 57 = 65592 bytes.
  files.files["BIG.OBJ"].pop_back();
  EXPECT_EQ(wrap82(files, {"big"}).code, 0);
  EXPECT_EQ(files.files.at("BIG.82P").size(), 0xFFFFu + 57);
}

TEST(Wrap82, LongNameIsCutWithAWarning) {
  files::MemoryFiles files;
  files.files["dir/SPACEINVADERS.OBJ"] = {1};
  const Outcome run = wrap82(files, {"dir/spaceinvaders"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "Data written to dir/SPACEINVADERS.82P\n");
  // Only the variable name is cut, from 13 characters to 8; the output file keeps the full name.
  EXPECT_EQ(run.err,
            "Warning: variable name SPACEINVADERS is longer than 8 characters;"
            " it is stored as SPACEINV\n");
  EXPECT_EQ(files.files.at("dir/SPACEINVADERS.82P"),
            p82_image(wrap82_variable("SPACEINV"), Bytes{1}));
}

TEST(Wrap82, NamesTheMenusRejectAreWrittenWithAWarning) {
  for (const char* arg : {"1game", "my-game", "a_b"}) {
    files::MemoryFiles files;
    const std::string base = upper_file_part(arg);
    files.files[base + ".OBJ"] = {1};
    const Outcome run = wrap82(files, {arg});
    EXPECT_EQ(run.code, 0) << arg;
    EXPECT_EQ(run.out, "Data written to " + base + ".82P\n");
    EXPECT_NE(run.err.find("the calculator's menus will not accept it"), std::string::npos)
        << arg;
    EXPECT_EQ(files.files.count(base + ".82P"), 1u) << arg;
  }
  // The opposite case: a digit after the first letter is accepted, so nothing reaches the warning
  // stream.
  files::MemoryFiles files;
  files.files["GAME2.OBJ"] = {1};
  EXPECT_EQ(wrap82(files, {"game2"}).err, "");
}

TEST(Wrap82, OtherFileErrorsAreRuntimeErrors) {
  files::MemoryFiles files;
  files.files["PROG.OBJ"] = {1};
  files.write_errors["PROG.82P"] = {13, true};
  Outcome run = wrap82(files, {"prog"});
  EXPECT_EQ(run.code, 13);
  EXPECT_EQ(run.out, "Runtime error 13 on PROG.82P: Permission denied\n");

  // The write error is still set, yet the read error is the one reported, because the object is
  // read before anything is written. Only the start of the message is compared.
  files.read_errors["PROG.OBJ"] = {5, false};
  run = wrap82(files, {"prog"});
  EXPECT_EQ(run.code, 5);
  EXPECT_EQ(run.out.rfind("Runtime error 5 on PROG.OBJ", 0), 0u);
}

}  // namespace
}  // namespace kiv::pack
