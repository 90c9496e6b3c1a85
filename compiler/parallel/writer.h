// The thread that writes the pieces' output, in order.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "parallel/piece.h"
#include "sink.h"

namespace kiv::parallel {

// Writes the pieces' output in order on a thread of its own, a bounded
// amount ahead of the threads that compile it.
class Writer {
 public:
  // `ok`, asked on the writer's thread after each piece, tells whether `out`
  // still takes lines.
  Writer(Sink& out, std::function<bool()> ok);
  ~Writer();  // writes what is left first
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // The text from `skip` on, behind `prefix`; with `marks`, each counter's
  // mark replaced by its value from `bases` first.
  void push(std::string_view prefix, std::string text, std::size_t skip, bool marks,
            const Bases& bases);
  // Returns when everything pushed is written.
  void drain();
  bool failed() const { return failed_; }
  // A buffer written and given back, its capacity kept, or a new one.
  std::string spare_buffer();

 private:
  struct Block {
    std::string_view prefix;
    std::string text;
    std::size_t skip;
    bool marks;
    Bases bases;
  };

  void serve();

  Sink& out_;
  std::function<bool()> ok_;
  std::mutex m_;
  std::condition_variable changed_;
  std::deque<Block> blocks_;
  std::vector<std::string> spare_;
  std::size_t queued_ = 0;  // bytes pushed and not yet written
  bool writing_ = false;
  bool closing_ = false;
  std::atomic<bool> failed_{false};
  std::thread thread_;  // last: it starts once the rest is set up
};

}  // namespace kiv::parallel
