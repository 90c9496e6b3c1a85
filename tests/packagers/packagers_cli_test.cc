// The four packagers run as programs in a scratch directory: their console
// lines, exit codes and files, with every .82P read back by libtifiles.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/process.h"
#include "tifiles_reader.h"

namespace {

namespace fs = std::filesystem;
using test_support::ProcessResult;
using Bytes = std::vector<std::uint8_t>;

// OSHPAK prints this banner ahead of its results and its errors, so those expectations begin with
// it. Only the --help and --version answers are expected without it.
const std::string kOshpakBanner = "OSHPAK - OShell-82 program packer\n\n";
// The three bytes that stand before the object in the program's data. The length word counts them:
// an object of 3 bytes gives 6.
const Bytes kWrap82Prefix = {0xD9, 0x00, 0x20};
const Bytes kOshpakPrefix = {0xFE, 0x82, 0x0F};

// Gives each test a scratch directory of its own, which is also the working directory of the
// programs it runs. The relative names passed to a packager therefore mean the same files as the
// names passed to put, get and files.
class PackagersCli : public testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "packagers-XXXXXX").string();
    // mkdtemp writes the chosen name over the XXXXXX in place, so the string has to be writable
    // and dir_ can take it only after the call.
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
  }
  // remove_all deletes a symbolic link itself and does not follow it, so the link to /dev/zero in
  // one of the tests goes without touching the device.
  void TearDown() override { fs::remove_all(dir_); }

  test_support::ProcessResult run(const std::string& program, std::vector<std::string> args) {
    args.insert(args.begin(), program);
    return test_support::run_process(args, dir_);
  }

  // Creates the parent directories first, so a name such as "work/GAME.OBJ" needs no setup. Binary
  // mode keeps the bytes, CR LF included, exactly as given.
  void put(const std::string& name, const Bytes& bytes) {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void put_text(const std::string& name, const std::string& text) {
    put(name, Bytes(text.begin(), text.end()));
  }
  // A file that cannot be opened reads as empty, so a missing output shows up as a wrong size or
  // content and not as an error here.
  Bytes get(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // Lists regular files at any depth, relative to the scratch directory. Comparing the whole list
  // also catches a stray output or a scratch file left behind. Directories, pipes and links to
  // devices do not appear.
  std::vector<std::string> files() {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
      if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), dir_).string());
    // Directory order is unspecified. Sorting by byte value puts capitals before small letters, so
    // "BIG.OBJ" comes before "big.OBJ" in the expected lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  // libtifiles must find one program variable holding the length word, the
  // prefix and the object, with a checksum that matches and no warning.
  void expect_read_back(const std::string& file, const std::string& name, int type,
                        const Bytes& prefix, const Bytes& object) {
    SCOPED_TRACE(file);
    const TifilesRead read = read_with_tifiles((dir_ / file).string());
    // The assertions stop this helper before front() could be called on an empty list, but they do
    // not stop the calling test.
    ASSERT_EQ(read.status, 0);
    EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
    EXPECT_EQ(read.computed_checksum, read.stored_checksum);
    ASSERT_EQ(read.variables.size(), 1u);
    const TifilesVariable& var = read.variables.front();
    EXPECT_EQ(var.name, name);
    EXPECT_EQ(var.type, type);
    // The length word is stored low byte first and counts prefix and object but not itself. For
    // the largest object, 65515 + 3 = 65518 is 0xFFEE, stored as EE FF.
    Bytes data = {static_cast<std::uint8_t>((object.size() + 3) & 0xFF),
                  static_cast<std::uint8_t>((object.size() + 3) >> 8)};
    data.insert(data.end(), prefix.begin(), prefix.end());
    data.insert(data.end(), object.begin(), object.end());
    EXPECT_EQ(var.data, data);
  }

  fs::path dir_;
};

// The checksum is the last two bytes of the file, low byte first: 5D 02 is 0x025D, or 605. The
// file must hold at least two bytes.
unsigned checksum_of(const Bytes& file) {
  return file[file.size() - 2] | (file[file.size() - 1] << 8);
}

// Both too few and too many arguments give the usage line and code 1, while a missing object gives
// 2. The message shows that the name is put in capitals before the extension is added.
TEST_F(PackagersCli, Wrap82UsageAndMissingObject) {
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"a", "b"}}) {
    const ProcessResult r = run(WRAP82_PATH, args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "Usage: WRAP82 objfile (without extension)\n");
  }
  const ProcessResult r = run(WRAP82_PATH, {"prog"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.out, "ERROR: couldn't open PROG.OBJ\n");
  EXPECT_TRUE(files().empty());
}

TEST_F(PackagersCli, Wrap82Programs) {
  struct Case {
    const char* arg;
    const char* object;  // written by the test
    const char* output;  // expected from WRAP82
    const char* name;
    Bytes bytes;
  };
  // The rows cover an empty object, a name of the full eight characters, a directory whose case
  // must stay as typed, and the largest object. Its 65515 bytes, the 5 of length word and prefix
  // and the 15 of the variable's entry make 65535, the most a 16-bit length can hold.
  const Case cases[] = {
      {"prog", "PROG.OBJ", "PROG.82P", "PROG", {1, 2, 3}},
      {"empty", "EMPTY.OBJ", "EMPTY.82P", "EMPTY", {}},
      {"abcdefgh", "ABCDEFGH.OBJ", "ABCDEFGH.82P", "ABCDEFGH", {0xC9}},
      {"work/game", "work/GAME.OBJ", "work/GAME.82P", "GAME", {0xAF, 0xC9}},
      {"big", "BIG.OBJ", "BIG.82P", "BIG", Bytes(65515, 0xA5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    put(c.object, c.bytes);
    const ProcessResult r = run(WRAP82_PATH, {c.arg});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, std::string("Data written to ") + c.output + "\n");
    EXPECT_EQ(r.err, "");
    // Around the object lie 55 bytes of file header, 15 of variable entry, 2 of length word, 3 of
    // prefix and 2 of checksum, 77 in all.
    EXPECT_EQ(get(c.output).size(), c.bytes.size() + 77);
    expect_read_back(c.output, c.name, 0x05, kWrap82Prefix, c.bytes);
  }
  // A fixed number checks the sum independently of the reader: 11 + 8 + 8 + 5 for the entry's
  // lengths and type, 312 for "PROG", 6 for the length word, 249 for the prefix and 6 for the
  // object give 605.
  EXPECT_EQ(checksum_of(get("PROG.82P")), 605u);
}

// The read-back check is only worth something if it notices a bad file.
TEST_F(PackagersCli, ReaderNoticesABadChecksum) {
  put("PROG.OBJ", {1, 2, 3});
  ASSERT_EQ(run(WRAP82_PATH, {"prog"}).exit_code, 0);
  Bytes file = get("PROG.82P");
  // In this 80-byte file the object lies at 75 to 77, so this turns its 2 into a 3. The stored sum
  // stays 605 while the computed one becomes 606.
  file[76] ^= 1;
  put("PROG.82P", file);
  const TifilesRead read = read_with_tifiles((dir_ / "PROG.82P").string());
  ASSERT_EQ(read.warnings.size(), 1u);
  EXPECT_NE(read.warnings.front().find("Checksum mismatch"), std::string::npos);
  EXPECT_NE(read.computed_checksum, read.stored_checksum);
}

// A questionable name is a warning and no failure: the file is written and the code stays 0. Only
// the name stored inside is cut to eight characters; the file keeps the long one.
TEST_F(PackagersCli, Wrap82NameWarningsGoToStderr) {
  put("SPACEINVADERS.OBJ", {1});
  ProcessResult r = run(WRAP82_PATH, {"spaceinvaders"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "Data written to SPACEINVADERS.82P\n");
  EXPECT_NE(r.err.find("stored as SPACEINV"), std::string::npos);
  expect_read_back("SPACEINVADERS.82P", "SPACEINV", 0x05, kWrap82Prefix, {1});

  put("2-PLAY.OBJ", {1});
  r = run(WRAP82_PATH, {"2-play"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "Data written to 2-PLAY.82P\n");
  EXPECT_NE(r.err.find("menus will not accept it"), std::string::npos);
  expect_read_back("2-PLAY.82P", "2-PLAY", 0x05, kWrap82Prefix, {1});
}

TEST_F(PackagersCli, WrappersRefuseObjectsTooLargeForTheFile) {
  // One byte over the limit. Two files are needed because WRAP82 looks for the name in capitals
  // and OSHPAK in small letters, which also makes the test depend on a file system that tells them
  // apart.
  put("BIG.OBJ", Bytes(65516));
  put("big.OBJ", Bytes(65516));
  ProcessResult r = run(WRAP82_PATH, {"big"});
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_NE(r.out.find("too large"), std::string::npos);
  r = run(OSHPAK_PATH, {"big"});
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_NE(r.out.find("too large"), std::string::npos);
  EXPECT_EQ(files(), (std::vector<std::string>{"BIG.OBJ", "big.OBJ"}));
}

TEST_F(PackagersCli, UnwritableOutputIsARuntimeError) {
  put("PROG.OBJ", {1});
  fs::create_directory(dir_ / "PROG.82P");  // fails even for root
  const ProcessResult r = run(WRAP82_PATH, {"prog"});
  // The exit code, the number in the message and its text all come from the same system error.
  EXPECT_EQ(r.exit_code, 21);  // EISDIR
  EXPECT_EQ(r.out, "Runtime error 21 on PROG.82P: Is a directory\n");
}

// What is no object is refused before it is read: a directory, a device
// (reading /dev/zero would never end), a pipe (opening it would wait for a
// writer) and a sparse gigabyte, whose size is known without reading it.
TEST_F(PackagersCli, ObjectsThatAreNoFilesAreRefusedUnread) {
  fs::create_directory(dir_ / "DIR.OBJ");
  fs::create_symlink("/dev/zero", dir_ / "ZERO.OBJ");
  ASSERT_EQ(mkfifo((dir_ / "PIPE.OBJ").c_str(), 0600), 0);
  // resize_file needs an existing file, so an empty one is created first. Growing it to 2^30 =
  // 1073741824 bytes writes no data.
  std::ofstream(dir_ / "HUGE.OBJ").close();
  fs::resize_file(dir_ / "HUGE.OBJ", std::uintmax_t{1} << 30);
  struct Case {
    const char* arg;
    int code;
    const char* line;
  };
  for (const Case& c :
       {Case{"dir", 2, "ERROR: DIR.OBJ is a directory, not an object file\n"},
        Case{"zero", 2, "ERROR: ZERO.OBJ is a device, pipe or socket, not an object file\n"},
        Case{"pipe", 2, "ERROR: PIPE.OBJ is a device, pipe or socket, not an object file\n"},
        Case{"huge", 3,
             "ERROR: HUGE.OBJ is too large (1073741824 bytes; a .82P program holds at most "
             "65515)\n"}}) {
    const ProcessResult r = run(WRAP82_PATH, {c.arg});
    EXPECT_EQ(r.exit_code, c.code) << c.arg;
    EXPECT_EQ(r.out, c.line);
  }
  EXPECT_EQ(files(), (std::vector<std::string>{"HUGE.OBJ"}));  // no .82P beside them
}

// The output is replaced only once it is complete: a write that fails
// midway (here a file-size limit of a few kilobytes) leaves the old file.
TEST_F(PackagersCli, FailedWriteKeepsTheOldOutput) {
  put("BIG.OBJ", Bytes(60000, 0xC9));
  put_text("BIG.82P", "old output");
  // Ignoring XFSZ survives the exec, so the write past the limit returns an error and the signal
  // does not kill the program. The exec also makes the exit code the packager's own. The full
  // output would be 60077 bytes, far above the limit.
  const ProcessResult r = test_support::run_process(
      {"/bin/sh", "-c", std::string("trap '' XFSZ; ulimit -f 8; exec ") + WRAP82_PATH + " big"},
      dir_);
  EXPECT_EQ(r.exit_code, 27);  // EFBIG
  EXPECT_EQ(r.out, "Runtime error 27 on BIG.82P: File too large\n");
  const Bytes old = get("BIG.82P");
  EXPECT_EQ(std::string(old.begin(), old.end()), "old output");
  // The scratch file of the failed write must be gone as well.
  EXPECT_EQ(files(), (std::vector<std::string>{"BIG.82P", "BIG.OBJ"}));
}

TEST_F(PackagersCli, HelpAndVersion) {
  struct Program {
    const char* path;
    const char* name;
  };
  for (const Program& p : {Program{WRAP82_PATH, "WRAP82"}, Program{OSHPAK_PATH, "OSHPAK"},
                           Program{GLTEXT83_PATH, "gltext83"},
                           Program{GLTEXT86_PATH, "gltext86"}}) {
    SCOPED_TRACE(p.name);
    for (const char* option : {"--help", "-h"}) {
      const ProcessResult r = run(p.path, {option});
      EXPECT_EQ(r.exit_code, 0);
      // rfind with position 0 tests only the start of the text, so the rest of the help may change
      // freely.
      EXPECT_EQ(r.out.rfind(std::string("Usage: ") + p.name + " <", 0), 0u) << r.out;
      EXPECT_NE(r.out.find("--version"), std::string::npos);
      EXPECT_EQ(r.err, "");
    }
    const ProcessResult r = run(p.path, {"--version"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.out.starts_with(std::string(p.name) + " (KIV tool chain) ")) << r.out;
  }
  EXPECT_TRUE(files().empty());

  // A file named like an option is reached through its directory.
  put("-H.OBJ", {0xC9});
  put("-h.OBJ", {0xC9});
  put_text("-h.obj", ":01000000C936\n");
  EXPECT_EQ(run(WRAP82_PATH, {"./-h"}).out, "Data written to ./-H.82P\n");
  EXPECT_EQ(run(OSHPAK_PATH, {"./-h"}).out, kOshpakBanner + "Done\n");
  EXPECT_EQ(run(GLTEXT83_PATH, {"./-h"}).exit_code, 0);
  EXPECT_EQ(files(), (std::vector<std::string>{"-H.82P", "-H.OBJ", "-h.82P", "-h.OBJ", "-h.obj",
                                               "-h.txt"}));
}

TEST_F(PackagersCli, OshpakUsageAndMissingObject) {
  ProcessResult r = run(OSHPAK_PATH, {});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out.rfind(kOshpakBanner + "USAGE:  OSHPAK <objfile>\n", 0), 0u);

  r = run(OSHPAK_PATH, {"prog"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.out, kOshpakBanner + "ERROR: couldn't open prog.OBJ\n");
  EXPECT_TRUE(files().empty());  // neither an empty object nor a .82P
}

TEST_F(PackagersCli, OshpakPrograms) {
  put("prog.OBJ", {1, 2, 3});
  ProcessResult r = run(OSHPAK_PATH, {"prog"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, kOshpakBanner + "Done\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(get("prog.82P").size(), 80u);
  // Compared with the 605 of WRAP82, the type adds 1, the four small letters add 4 * 32 = 128 and
  // the prefix adds 150, which gives 884.
  EXPECT_EQ(checksum_of(get("prog.82P")), 884u);
  expect_read_back("prog.82P", "prog", 0x06, kOshpakPrefix, {1, 2, 3});

  put("game.OBJ", {});
  // Leading blanks are dropped and the name is put in small letters.
  r = run(OSHPAK_PATH, {"  Game"});
  EXPECT_EQ(r.exit_code, 0);
  expect_read_back("game.82P", "game", 0x06, kOshpakPrefix, {});

  put("Work/my game.OBJ", {0xC9});
  // Several arguments are joined with a space into one name. Only the part after the last slash
  // changes case, so "Work" keeps its capital.
  r = run(OSHPAK_PATH, {"Work/My", "Game"});
  EXPECT_EQ(r.exit_code, 0);
  expect_read_back("Work/my game.82P", "my game", 0x06, kOshpakPrefix, {0xC9});
}

TEST_F(PackagersCli, GlTextFiles) {
  // The object's CR LF line ends must not reach the data lines.
  put_text("prog.obj", ":03000000C9AF0184\r\n:0200030001C931\r\n:00000001FF\r\n");
  const std::string head =
      "\\comment=Program written in KIV!\r\n\\name=prog\r\n\\file=prog.txt\r\n";
  const std::string data = "C9AF01\r\n01C9\r\n";
  struct Case {
    const char* program;
    std::string text;
    std::size_t lines;
  };
  // TI-83: four header lines, two data lines, End, 0000, End and the stop
  // line make ten; the TI-86 has AsmPrgm instead of the three closing lines.
  for (const Case& c :
       {Case{GLTEXT83_PATH, "\\start83\\\r\n" + head + data + "End\r\n0000\r\nEnd\r\n\\stop83\\\r\n", 10},
        Case{GLTEXT86_PATH, "\\start86\\\r\n" + head + "AsmPrgm\r\n" + data + "\\stop86\\\r\n", 8}}) {
    const ProcessResult r = run(c.program, {"prog"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out + r.err, "");
    const Bytes text = get("prog.txt");
    EXPECT_EQ(std::string(text.begin(), text.end()), c.text);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(c.lines));
  }
}

TEST_F(PackagersCli, GlTextRefusesMalformedRecords) {
  put_text("prog.obj", ":03000000C9AF0184\r\nC9AF01\r\n:00000001FF\r\n");
  put_text("prog.txt", "old");
  for (const char* program : {GLTEXT83_PATH, GLTEXT86_PATH}) {
    const ProcessResult r = run(program, {"prog"});
    EXPECT_EQ(r.exit_code, 4);
    EXPECT_EQ(r.out, "prog.obj:2: not an Intel hex record: it does not begin with ':'\n");
    const Bytes text = get("prog.txt");
    EXPECT_EQ(std::string(text.begin(), text.end()), "old");
  }
  EXPECT_EQ(files(), (std::vector<std::string>{"prog.obj", "prog.txt"}));
}

TEST_F(PackagersCli, GlTextWithoutObjectIsARuntimeError) {
  for (const char* program : {GLTEXT83_PATH, GLTEXT86_PATH}) {
    ProcessResult r = run(program, {"prog"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "Runtime error 2 on prog.obj: No such file or directory\n");
    // With no argument these two programs also end with 2, whereas WRAP82 and OSHPAK answer that
    // with 1.
    r = run(program, {});
    EXPECT_EQ(r.exit_code, 2);
  }
  EXPECT_TRUE(files().empty());
}

}  // namespace

namespace {

// A name that is a directory would put the output at "dir/.82P" or at the
// root: every packager refuses it, whatever objects lie there.
TEST_F(PackagersCli, ANameThatIsADirectoryIsRefused) {
  // Objects that "sub/" plus an extension would really find, so the refusal has to come from the
  // name and not from a missing file.
  put("sub/.OBJ", {0xC9});
  put("sub/.obj", {});
  for (const char* program : {WRAP82_PATH, OSHPAK_PATH, GLTEXT83_PATH})
    for (const char* name : {"sub/", ".", "..", "sub/.", "/"}) {
      SCOPED_TRACE(std::string(program) + " " + name);
      const ProcessResult r = run(program, {name});
      EXPECT_EQ(r.exit_code, 1);
      EXPECT_NE(r.out.find("names a directory"), std::string::npos) << r.out;
      // Checked after every run, so an output is pinned to the program and name that wrote it.
      EXPECT_EQ(files(), (std::vector<std::string>{"sub/.OBJ", "sub/.obj"}));
    }
}

}  // namespace
