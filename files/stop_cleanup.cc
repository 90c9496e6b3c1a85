/*
 * Keeps one process-wide record of scratch paths and child processes, shared by the tracking
 * functions and a detached thread that waits for a stop signal. The callbacks run with the
 * registry's mutex held, and std::mutex is not recursive, so a callback must not call a tracking
 * function itself.
 */
#include "stop_cleanup.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace kiv::files {
namespace {

struct Registry {
  std::mutex lock;
  std::vector<std::pair<Scratch, std::string>> paths;
  std::vector<pid_t> children;
};

Registry& registry() {
  static Registry* r = new Registry;  // never destroyed: the cleanup thread may outlive main
  return *r;
}

}  // namespace

sigset_t stop_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

namespace {

[[noreturn]] void clean_up_and_exit(int signal) {
  Registry& r = registry();
  r.lock.lock();  // held to the exit: nothing new is made meanwhile
  // Children first, so that none writes into a directory being removed.
  for (pid_t pid : r.children) ::kill(pid, SIGTERM);
  for (pid_t pid : r.children) ::waitpid(pid, nullptr, 0);
  // Newest first, so a path made inside an earlier tracked directory goes before that directory.
  for (auto it = r.paths.rbegin(); it != r.paths.rend(); ++it) {
    std::error_code ignored;
    if (it->first == Scratch::Directory)
      std::filesystem::remove_all(it->second, ignored);
    else
      ::unlink(it->second.c_str());
  }
  ::_exit(128 + signal);
}

}  // namespace

void install_stop_cleanup() {
  const sigset_t set = stop_signal_set();
  // Must come before the thread starts: a new thread inherits its creator's mask, and sigwait
  // needs the signals blocked.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread([set] {
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    clean_up_and_exit(signal);
  }).detach();
}

std::string create_tracked(Scratch kind, const std::function<std::string()>& create) {
  Registry& r = registry();
  std::lock_guard hold(r.lock);
  std::string path = create();
  if (!path.empty()) r.paths.emplace_back(kind, path);
  return path;
}

void finish_tracked(const std::string& path, const std::function<void()>& finish) {
  Registry& r = registry();
  std::lock_guard hold(r.lock);
  finish();
  auto it = std::find_if(r.paths.rbegin(), r.paths.rend(),
                         [&](const auto& p) { return p.second == path; });
  // A reverse iterator's base() is one element further on. In {a, b, c} with b found, it.base() is
  // c and std::next(it).base() is b.
  if (it != r.paths.rend()) r.paths.erase(std::next(it).base());
}

pid_t spawn_tracked(const std::function<pid_t()>& spawn) {
  Registry& r = registry();
  std::lock_guard hold(r.lock);
  const pid_t pid = spawn();
  // Only a real child's id may be kept: kill() with 0 or -1 would signal a whole group of
  // processes.
  if (pid > 0) r.children.push_back(pid);
  return pid;
}

void untrack_child(pid_t pid) {
  Registry& r = registry();
  std::lock_guard hold(r.lock);
  std::erase(r.children, pid);
}

}  // namespace kiv::files
