/*
 * Passes blocks of text from push to one writing thread through a queue guarded by m_. serve takes
 * them in order, writes with the lock released and keeps some emptied buffers for spare_buffer.
 * Every wait shares changed_, so each change wakes all waiters.
 */
#include "parallel/writer.h"

namespace kiv::parallel {

namespace {

constexpr std::size_t kAhead = 8u << 20;  // bytes waiting at most
constexpr std::size_t kSpares = 16;

}  // namespace

Writer::Writer(Sink& out, std::function<bool()> ok)
    : out_(out), ok_(std::move(ok)), thread_([this] { serve(); }) {}

Writer::~Writer() {
  {
    std::lock_guard lock(m_);
    closing_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void Writer::push(std::string_view prefix, std::string text, std::size_t skip, bool marks,
                  const Bases& bases) {
  std::unique_lock lock(m_);
  // Checked before the text is added, so one larger than kAhead still gets in; after a failure
  // nobody waits.
  changed_.wait(lock, [&] { return queued_ < kAhead || failed_; });
  queued_ += text.size();
  // prefix is kept as a view: its characters must live until the block is written.
  blocks_.push_back(Block{prefix, std::move(text), skip, marks, bases});
  changed_.notify_all();
}

void Writer::drain() {
  std::unique_lock lock(m_);
  changed_.wait(lock, [&] { return blocks_.empty() && !writing_; });
}

std::string Writer::spare_buffer() {
  std::lock_guard lock(m_);
  if (spare_.empty()) return {};
  std::string s = std::move(spare_.back());
  spare_.pop_back();
  return s;
}

void Writer::serve() {
  std::unique_lock lock(m_);
  for (;;) {
    changed_.wait(lock, [&] { return closing_ || !blocks_.empty(); });
    // Closing ends the thread only when the queue is empty.
    if (blocks_.empty()) return;
    Block b = std::move(blocks_.front());
    blocks_.pop_front();
    // Keeps drain waiting while the block is in neither queue nor output.
    writing_ = true;
    // Taken before marks are replaced, so queued_ falls by what push added.
    const std::size_t size = b.text.size();
    lock.unlock();
    if (!failed_) {
      // The skipped line, a "  POP HL", holds no mark.
      if (b.marks) replace_marks(b.text, b.bases);
      if (!b.prefix.empty()) out_.block(b.prefix);
      out_.block(std::string_view(b.text).substr(b.skip));
      if (!ok_()) failed_ = true;
    }
    lock.lock();
    writing_ = false;
    queued_ -= size;
    if (spare_.size() < kSpares) {
      b.text.clear();
      spare_.push_back(std::move(b.text));
    }
    changed_.notify_all();
  }
}

}  // namespace kiv::parallel
