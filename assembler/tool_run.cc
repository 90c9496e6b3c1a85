#include "tool_run.h"

#include "stop_cleanup.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <signal.h>
#include <sstream>

extern char** environ;

namespace kiv::as {

namespace {

// A mkstemp/mkdtemp pattern in the system's scratch directory; empty (which
// both refuse) when there is none, so that the caller reports it.
std::string scratch_pattern(const char* name) {
  std::error_code failed;
  const std::filesystem::path dir = std::filesystem::temp_directory_path(failed);
  return failed ? std::string() : (dir / name).string();
}

// A capture file in the system's scratch directory, not in the directory
// the program runs in: that one holds only what the program writes.
struct Capture {
  std::string path = scratch_pattern("kiv-capture-XXXXXX");
  int fd = -1;
  Capture() {
    path = files::create_tracked(files::Scratch::File, [this] {
      fd = mkostemp(path.data(), O_CLOEXEC);  // the child keeps only its 1 and 2
      return fd >= 0 ? path : std::string();
    });
  }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  ~Capture() {
    if (fd < 0) return;
    close(fd);
    files::finish_tracked(path, [this] { unlink(path.c_str()); });
  }
};

// Starts argv in dir with its standard output on out_fd and its standard
// error on err_fd, and waits for it. Returns its exit code, or -1 with the
// reason in `failure` when it did not start or did not exit normally.
int spawn_and_wait(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                   int out_fd, int err_fd, std::string& failure) {
  if (argv.empty()) return -1;
  if (out_fd < 0 || err_fd < 0) {
    failure = "cannot start " + argv[0] + ": no capture file\n";
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // The child takes the stop signals as usual, whatever this process does
  // with them; a stop of this process ends it too.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, stops = files::stop_signal_set();
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &stops);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  int started = 0;
  files::spawn_tracked([&] {
    started = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    return started == 0 ? pid : -1;
  });
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) {
    failure = "cannot start " + argv[0] + ": " + std::strerror(started) + "\n";
    return -1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  files::untrack_child(pid);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ToolRun run_tool(const std::vector<std::string>& argv, const std::filesystem::path& dir) {
  ToolRun run;
  Capture output;
  std::string failure;
  run.exit_code = spawn_and_wait(argv, dir, output.fd, output.fd, failure);
  run.output = read_whole(output.path) + failure;
  return run;
}

ProgramRun run_program(const std::vector<std::string>& argv, const std::filesystem::path& dir) {
  ProgramRun run;
  Capture out, err;
  std::string failure;
  run.exit_code = spawn_and_wait(argv, dir, out.fd, err.fd, failure);
  run.out = read_whole(out.path);
  run.err = read_whole(err.path) + failure;
  return run;
}

ScratchDir::ScratchDir() {
  std::string pattern = scratch_pattern("kiv-XXXXXX");
  path_ = files::create_tracked(files::Scratch::Directory,
                                [&] { return mkdtemp(pattern.data()) ? pattern : std::string(); });
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  if (!path_.empty())
    files::finish_tracked(path_.string(), [&] { std::filesystem::remove_all(path_, ignored); });
}

std::string read_whole(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool write_whole(const std::filesystem::path& p, const std::string& content) {
  std::ofstream f(p, std::ios::binary);
  f << content;
  return static_cast<bool>(f.flush());
}

}  // namespace kiv::as
