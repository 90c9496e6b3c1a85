// The threads that compile the pieces of a round.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kiv::parallel {

// Runs jobs on a fixed set of threads and the calling one. Between rounds
// the threads wait a little while awake, then asleep: waking a sleeping
// thread can take longer than a piece.
class Pool {
 public:
  explicit Pool(unsigned helpers);
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // job(0) … job(count - 1), each once; returns when all are done.
  void run(std::size_t count, const std::function<void(std::size_t)>& job);

 private:
  void take_jobs();
  void serve();

  std::vector<std::thread> threads_;
  std::mutex m_;
  std::condition_variable start_, done_;
  const std::function<void(std::size_t)>* job_ = nullptr;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> busy_{0};
  std::atomic<unsigned> round_{0};
  bool stop_ = false;
};

// The processors this process may run on (a taskset or a container's share
// leaves fewer than the machine has), at most 16; `asked` when not 0.
unsigned thread_count(unsigned asked);

}  // namespace kiv::parallel
