#include "stop_cleanup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kiv::files {
namespace {

namespace fs = std::filesystem;

// A child makes a scratch file, a work directory with files in it, and a
// file it has finished with; stopped by each signal, it leaves only the
// finished one and exits with 128 + the signal.
TEST(StopCleanup, EachStopSignalRemovesWhatIsTrackedAndExits128PlusIt) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    std::string base = (fs::temp_directory_path() / "stop-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    const fs::path dir = base;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      install_stop_cleanup();
      create_tracked(Scratch::File, [&] {
        std::ofstream(dir / "scratch") << "half";
        return (dir / "scratch").string();
      });
      create_tracked(Scratch::Directory, [&] {
        fs::create_directories(dir / "work" / "deep");
        std::ofstream(dir / "work" / "deep" / "prog.o") << "object";
        return (dir / "work").string();
      });
      const std::string kept = create_tracked(Scratch::File, [&] {
        std::ofstream(dir / "scratch2") << "whole";
        return (dir / "scratch2").string();
      });
      finish_tracked(kept, [&] { fs::rename(kept, dir / "final"); });
      if (write(ready[1], "r", 1) != 1) _exit(99);
      for (;;) pause();
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    kill(pid, signal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"final"});
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace kiv::files
