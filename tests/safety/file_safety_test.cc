// The programs as a user runs them, in a scratch directory, checked for what
// they must never do to the files around them.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using test_support::ProcessResult;
using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

constexpr const char* kHello = "byte i\ncls\nfor i = 1 to 3\n  disp deci i\nnext\n  RET\n";

ProcessResult run(const std::vector<std::string>& argv, const TempDir& dir) {
  return test_support::run_process(argv, dir.path());
}

std::set<std::string> listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

bool stays_fifo(const fs::path& p) { return fs::symlink_status(p).type() == fs::file_type::fifo; }

// Runs `command` on a FIFO at `name` while a reader takes what it writes.
std::string read_through_fifo(const TempDir& dir, const std::string& name,
                              const std::vector<std::string>& command, int& exit_code) {
  const fs::path fifo = dir.path() / name;
  mkfifo(fifo.c_str(), 0600);
  // Opened without waiting for the writer; end of file counts only once it came.
  const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  std::string got;
  std::atomic<bool> done = false;
  std::thread reader([&] {
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) got.append(buffer, static_cast<size_t>(n));
      else if (done) break;
      else std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  exit_code = run(command, dir).exit_code;
  done = true;
  reader.join();
  close(fd);
  return got;
}

// No output option may write over an input, whatever name reaches it.
TEST(FileSafety, TheSourceSurvivesEveryOutputNamingIt) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> setup;
    std::vector<std::string> argv;
    int exit_code;
  };
  auto link = [](const char* to, const char* at) {
    return [=](const fs::path& d) { fs::create_symlink(to, d / at); };
  };
  auto hard = [](const char* to, const char* at) {
    return [=](const fs::path& d) { fs::create_hard_link(d / to, d / at); };
  };
  auto none = [](const fs::path&) {};
  const std::string build[] = {KIV_PATH, "build", "hello.kiv", "--target", "ti85"};
  auto kiv_build = [&](std::vector<std::string> more) {
    std::vector<std::string> argv(std::begin(build), std::end(build));
    argv.insert(argv.end(), more.begin(), more.end());
    return argv;
  };
  auto kiv_run = [](std::vector<std::string> more) {
    std::vector<std::string> argv = {KIV_PATH, "run", "hello.kiv", "--target", "ti85"};
    argv.insert(argv.end(), more.begin(), more.end());
    return argv;
  };
  const Case cases[] = {
      {"-o names the source", none, kiv_build({"-o", "hello.kiv"}), 2},
      {"-o names the source by another path", none, kiv_build({"-o", "./sub/../hello.kiv"}), 2},
      {"-o is a link to the source", link("hello.kiv", "out.85s"), kiv_build({"-o", "out.85s"}), 2},
      {"the .asm is a hard link to the source", hard("hello.kiv", "out.asm"),
       kiv_build({"-o", "out.85s"}), 2},
      {"-o and the .asm are one file", none, kiv_build({"-o", "out.asm"}), 2},
      {"a source not ending in .kiv", hard("hello.kiv", "game.asm"),
       {KIV_PATH, "build", "game.asm", "--target", "ti85"}, 2},
      {"--screen names the source", none, kiv_run({"--screen", "hello.kiv"}), 2},
      {"--gif names the source", none, kiv_run({"--gif", "hello.kiv"}), 2},
      {"--gif and --screen are one file", none, kiv_run({"--gif", "a.png", "--screen", "a.png"}), 2},
      {"--screen names the partner", hard("hello.kiv", "other.kiv"),
       kiv_run({"--link", "other.kiv", "--screen", "./other.kiv"}), 2},
      {"--screen names the key script", [](const fs::path& d) { write_file(d / "k", "K_UP\n"); },
       kiv_run({"--keys-file", "k", "--screen", "k"}), 2},
      {"the compiler's .asm is a link to its source", link("hello.kiv", "hello.asm"),
       {KIV85_PATH, "hello"}, 2},
      {"the packager's .82P is a link to its object", link("P.OBJ", "P.82P"), {WRAP82_PATH, "p"},
       2},
      {"the packager's .txt is a hard link to its object",
       [](const fs::path& d) {
         fs::create_hard_link(d / "P.OBJ", d / "p.obj");
         fs::create_hard_link(d / "P.OBJ", d / "p.txt");
       },
       {GLTEXT83_PATH, "p"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directory(dir.path() / "sub");
    write_file(dir.path() / "hello.kiv", kHello);
    write_file(dir.path() / "P.OBJ", ":00000001FF\n");
    c.setup(dir.path());
    const auto before = listing(dir.path());
    const ProcessResult r = run(c.argv, dir);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.output();
    EXPECT_TRUE(r.output().find("error") != std::string::npos ||
                r.output().find("ERROR") != std::string::npos)
        << r.output();
    EXPECT_EQ(read_file(dir.path() / "hello.kiv"), kHello);
    EXPECT_EQ(read_file(dir.path() / "P.OBJ"), ":00000001FF\n");
    EXPECT_EQ(listing(dir.path()), before);
  }
}

// A link planted at an output's name is replaced, never written through.
TEST(FileSafety, PlantedLinksAreNeverFollowed) {
  struct Case {
    std::vector<std::string> argv;
    std::vector<std::string> outputs;
  };
  const Case cases[] = {
      {{KIV_PATH, "build", "hello.kiv", "--target", "ti83"}, {"hello.83p", "hello.asm"}},
      {{KIV_PATH, "build", "hello.kiv", "--target", "ti82-oshell", "--emulator"},
       {"hello.82p", "hello.asm"}},
      {{KIV_PATH, "run", "hello.kiv", "--target", "ti85", "--screen", "shot.png"}, {"shot.png"}},
      {{KIV85_PATH, "hello"}, {"hello.asm"}},
      {{WRAP82_PATH, "p"}, {"P.82P"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv[1]);
    TempDir dir;
    write_file(dir.path() / "hello.kiv", kHello);
    write_file(dir.path() / "P.OBJ", std::string(10, '\xC9'));
    for (const std::string& out : c.outputs) {
      write_file(dir.path() / ("victim-" + out), "precious\n");
      fs::create_symlink("victim-" + out, dir.path() / out);
    }
    const ProcessResult r = run(c.argv, dir);
    EXPECT_EQ(r.exit_code, 0) << r.output();
    for (const std::string& out : c.outputs)
      EXPECT_EQ(read_file(dir.path() / ("victim-" + out)), "precious\n");
    for (const std::string& out : c.outputs)
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path() / out))) << out;
  }
}

// A FIFO (or a device) at an output's name is written into, as /dev/null
// would be, and stays what it is.
TEST(FileSafety, AFifoAsOutputReceivesTheFileAndStaysAFifo) {
  struct Case {
    std::vector<std::string> argv;  // writing `regular`
    std::string regular;
    std::vector<std::string> fifo_argv;  // the same, writing `fifo`
    std::string fifo;
  };
  const Case cases[] = {
      // One --name: the variable is otherwise named after a file's name, and after the
      // source's for a FIFO.
      {{KIV_PATH, "build", "hello.kiv", "--target", "ti85", "--name", "hello", "-o",
        "a.85s"},
       "a.85s",
       {KIV_PATH, "build", "hello.kiv", "--target", "ti85", "--name", "hello", "-o",
        "b.85s"},
       "b.85s"},
      {{KIV_PATH, "run", "hello.kiv", "--target", "ti85", "--screen", "a.png"}, "a.png",
       {KIV_PATH, "run", "hello.kiv", "--target", "ti85", "--screen", "b.png"}, "b.png"},
      {{KIV85_PATH, "hello"}, "hello.asm", {KIV85_PATH, "hello"}, "hello.asm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fifo);
    TempDir dir;
    write_file(dir.path() / "hello.kiv", kHello);
    ASSERT_EQ(run(c.argv, dir).exit_code, 0);
    const std::string expected = read_file(dir.path() / c.regular);
    fs::remove(dir.path() / c.regular);
    int exit_code = -1;
    std::string got = read_through_fifo(dir, c.fifo, c.fifo_argv, exit_code);
    if (c.fifo.ends_with(".85s") && got.size() > 53)
      got.replace(11, 42, expected.substr(11, 42));  // the comment says when it was written
    EXPECT_EQ(got, expected);
    EXPECT_EQ(exit_code, 0);
    EXPECT_TRUE(stays_fifo(dir.path() / c.fifo));
  }
}

// A device or a pipe as an input is refused at once: no endless read, no
// wait for a writer, and nothing left behind.
TEST(FileSafety, DevicesAndFifosAsInputsAreRefused) {
  struct Case {
    const char* input;  // made a link to /dev/zero, or a FIFO when it starts with "fifo"
    std::vector<std::string> argv;
  };
  const Case cases[] = {
      {"zero.kiv", {KIV85_PATH, "zero"}},
      {"fifo.kiv", {KIV85_PATH, "fifo"}},
      {"zero.kiv", {KIV_PATH, "build", "zero.kiv", "--target", "ti85"}},
      {"fifo.kiv", {KIV_PATH, "build", "fifo.kiv", "--target", "ti85"}},
      {"zero.keys", {KIV_PATH, "run", "hello.kiv", "--target", "ti85", "--keys-file", "zero.keys"}},
      {"fifo.keys", {KIV_PATH, "run", "hello.kiv", "--target", "ti85", "--keys-file", "fifo.keys"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " " + c.argv[1]);
    TempDir dir;
    write_file(dir.path() / "hello.kiv", kHello);
    const fs::path input = dir.path() / c.input;
    if (std::string(c.input).starts_with("fifo"))
      mkfifo(input.c_str(), 0600);
    else
      fs::create_symlink("/dev/zero", input);
    const auto before = listing(dir.path());
    const ProcessResult r = run(c.argv, dir);
    EXPECT_NE(r.exit_code, 0);
    EXPECT_NE(r.output().find(c.input), std::string::npos) << r.output();
    EXPECT_EQ(listing(dir.path()), before);
  }
}

// Started with a private scratch directory, its output and error discarded.
pid_t start(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& tmp) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  std::vector<std::string> env = {"TMPDIR=" + tmp.string()};
  for (char** e = environ; *e; ++e)
    if (!std::string(*e).starts_with("TMPDIR=")) env.emplace_back(*e);
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = -1;
  posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Whether the process waits to open a FIFO no one reads: its work is then
// under way, its scratch files made, and it can wait no further.
bool waits_on_fifo(pid_t pid) {
  const std::string wchan = read_file("/proc/" + std::to_string(pid) + "/wchan");
  return wchan == "wait_for_partner" || wchan == "fifo_open";
}

// Stopped while its work is under way, a program removes its scratch files
// and work directories and exits with 128 + the signal.
TEST(FileSafety, StopsLeaveNothingBehind) {
  struct Case {
    std::vector<std::string> argv;
    const char* fifo;  // the output it blocks on
    int signal;
  };
  const Case cases[] = {
      // kiv has assembled, and waits with the calculator file in its private directory.
      {{KIV_PATH, "build", "hello.kiv", "--target", "ti85", "-o", "f.85s"}, "f.85s",
       SIGINT},
      {{KIV_PATH, "run", "hello.kiv", "--target", "ti85", "--screen", "f.png"}, "f.png", SIGHUP},
      {{KIV85_PATH, "hello"}, "hello.asm", SIGTERM},
      {{WRAP82_PATH, "p"}, "P.82P", SIGHUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fifo);
    TempDir dir, tmp;
    write_file(dir.path() / "hello.kiv", kHello);
    write_file(dir.path() / "P.OBJ", std::string(10, '\xC9'));
    mkfifo((dir.path() / c.fifo).c_str(), 0600);
    const auto before = listing(dir.path());
    const pid_t pid = start(c.argv, dir.path(), tmp.path());
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 2000 && !waits_on_fifo(pid); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(waits_on_fifo(pid));
    kill(pid, c.signal);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
    EXPECT_TRUE(listing(tmp.path()).empty()) << *listing(tmp.path()).begin();
    auto after = listing(dir.path());
    after.erase("hello.asm");  // kiv build's .asm, complete before the calculator file
    after.erase("f.asm");
    auto expected = before;
    expected.erase("hello.asm");
    EXPECT_EQ(after, expected);
  }
}

}  // namespace
