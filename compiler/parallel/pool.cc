/*
 * Shares the indexes of one round between the calling thread and the helpers. run sets up the job
 * and its counters, then raises round_, which serve watches for; every thread takes indexes from
 * next_ until they run out, and run returns once busy_ is back at 0. Rounds must not overlap, as
 * the job and counters are shared by all threads.
 */
#include "parallel/pool.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <chrono>

namespace kiv::parallel {

namespace {

constexpr auto kAwake = std::chrono::microseconds(50);

// Waits up to kAwake for `ready`; whether it came.
template <typename Ready>
bool awake_until(Ready&& ready) {
  const auto until = std::chrono::steady_clock::now() + kAwake;
  for (unsigned spin = 0;; ++spin) {
    if (ready()) return true;
    // The clock is read only once in 256 turns, as reading it costs more than the check.
    if (spin % 256 == 255 && std::chrono::steady_clock::now() > until) return false;
  }
}

}  // namespace

Pool::Pool(unsigned helpers) {
  for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this] { serve(); });
}

Pool::~Pool() {
  {
    std::lock_guard lock(m_);
    stop_ = true;
  }
  start_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void Pool::run(std::size_t count, const std::function<void(std::size_t)>& job) {
  // Written before the round starts, read by the threads after they see it.
  job_ = &job;
  count_ = count;
  next_.store(0);
  busy_.store(threads_.size());
  {
    std::lock_guard lock(m_);
    // Raised under m_ so that a thread between its check and its sleep cannot miss the wake-up.
    round_.fetch_add(1, std::memory_order_release);
  }
  start_.notify_all();
  take_jobs();
  auto all_done = [&] { return busy_.load(std::memory_order_acquire) == 0; };
  if (!awake_until(all_done)) {
    std::unique_lock lock(m_);
    done_.wait(lock, all_done);
  }
  job_ = nullptr;
}

void Pool::take_jobs() {
  // fetch_add hands each index to one thread; with count_ 3, whoever draws 3 or more stops.
  for (std::size_t i; (i = next_.fetch_add(1)) < count_;) (*job_)(i);
}

void Pool::serve() {
  unsigned seen = 0;
  for (;;) {
    auto new_round = [&] { return round_.load(std::memory_order_acquire) != seen; };
    if (!awake_until(new_round)) {
      std::unique_lock lock(m_);
      start_.wait(lock, [&] { return stop_ || new_round(); });
    }
    {
      std::lock_guard lock(m_);
      // Seen by an awake thread too, once its spin runs out.
      if (stop_) return;
    }
    seen = round_.load(std::memory_order_acquire);
    take_jobs();
    if (busy_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::lock_guard lock(m_);
      done_.notify_one();
    }
  }
}

unsigned thread_count(unsigned asked) {
  if (asked != 0) return asked;
  unsigned n = std::thread::hardware_concurrency();
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) n = static_cast<unsigned>(CPU_COUNT(&set));
#endif
  // An unknown count of 0 becomes 1, and 64 becomes 16.
  return std::clamp(n, 1u, 16u);
}

}  // namespace kiv::parallel
