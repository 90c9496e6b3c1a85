#include "support/process.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test_support {

namespace {

// A capture file in the system's scratch directory.
struct Capture {
  std::string path = (std::filesystem::temp_directory_path() / "kiv-capture-XXXXXX").string();
  int fd = mkstemp(path.data());
  ~Capture() {
    if (fd >= 0) close(fd);
    unlink(path.c_str());
  }
};

}  // namespace

ProcessResult run_process(const std::vector<std::string>& argv,
                          const std::filesystem::path& working_dir) {
  ProcessResult result;
  if (argv.empty()) return result;
  Capture out, err;
  if (out.fd < 0 || err.fd < 0) return result;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    if (chdir(working_dir.c_str()) != 0) _exit(126);
    dup2(out.fd, 1);
    dup2(err.fd, 2);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  result.out = read_file(out.path);
  result.err = read_file(err.path);
  if (result.exit_code == 127 && result.out.empty() && result.err.empty())
    result.err = "could not start " + argv[0] + "\n";
  return result;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kiv-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string read_file(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void write_file(const std::filesystem::path& p, const std::string& content) {
  std::ofstream f(p, std::ios::binary);
  f << content;
}

}  // namespace test_support
