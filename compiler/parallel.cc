#include "parallel.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <sstream>
#include <thread>

#include "preprocessor.h"
#include "state.h"
#include "text.h"

namespace kiv {

namespace {

using Flags = DataSection::Flags;

// Where a piece starts, or where it ends: the state a line finds.
struct Start {
  Carried carried;
  Flags flags;
};

// Marks of the line whose while test is due or was reported: a later line
// never matches them, so past ones are all the same as none.
void forget_line_marks(Carried& c) {
  c.control.while_label_line = -1;
  c.control.while_reported_line = -1;
}

bool no_open_blocks(const Carried& c) {
  return c.control.if_stack.empty() && c.control.while_stack.empty() &&
         c.control.for_stack.empty() && c.warnings.ifs.empty() && c.warnings.whiles.empty() &&
         c.warnings.fors.empty();
}

int wrap16(int value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value)); }

// The values a piece that counted from 0 adds its counts to, by Counter.
using Bases = std::array<int, 6>;

Bases bases_of(const Carried& c) {
  return {c.loop_label, c.control.not_counter, c.control.if_counter, c.control.while_counter,
          c.control.sub_skip_counter, c.offset};
}

// The text with each counter's mark replaced by its value.
void replace_marks(std::string& text, const Bases& bases) {
  std::size_t at = text.find(kMarkStart);
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  std::size_t done = 0;
  while (at != std::string::npos) {
    const std::size_t end = text.find(kMarkEnd, at);
    out.append(text, done, at - done);
    const int counter = text[at + 1] - 'A';
    int counted = 0;
    std::from_chars(text.data() + at + 2, text.data() + end, counted);
    int value = bases[static_cast<std::size_t>(counter)] + counted;
    if (counter == static_cast<int>(Counter::Offset)) value = wrap16(value);
    out += std::to_string(value);
    done = end + 1;
    at = text.find(kMarkStart, done);
  }
  out.append(text, done);
  text = std::move(out);
}

// From the lookup keys of names to the first run that appended a name of
// that key. Two names of one key count as the same: at worst a piece runs
// again.
class KeyMap {
 public:
  void insert(std::uint64_t key, std::uint32_t run) {
    if (2 * (used_ + 1) > slots_.size()) grow();
    place({key, run + 1});
  }
  // Whether a run before `run` appended a name of this key.
  bool first_before(std::uint64_t key, std::uint32_t run) const {
    if (slots_.empty()) return false;
    for (std::size_t i = key & mask(); slots_[i].run_plus_one != 0; i = (i + 1) & mask())
      if (slots_[i].key == key) return slots_[i].run_plus_one - 1 < run;
    return false;
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t run_plus_one = 0;  // 0: the slot is free
  };
  std::size_t mask() const { return slots_.size() - 1; }
  void place(Slot s) {
    std::size_t i = s.key & mask();
    for (; slots_[i].run_plus_one != 0; i = (i + 1) & mask())
      if (slots_[i].key == s.key) return;  // the first run to append it stays
    slots_[i] = s;
    ++used_;
  }
  void grow() {
    std::vector<Slot> old(slots_.empty() ? 256 : 2 * slots_.size());
    old.swap(slots_);
    used_ = 0;
    for (const Slot& s : old)
      if (s.run_plus_one != 0) place(s);
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// One run of a piece: its start, and the state, output and messages it ends
// with. An exact run starts from the true state. A relative run starts from
// the state at the start of the round, except for what a piece can know
// without the lines ahead of it: its first line number and STR number; its
// label counters and offset count from 0 (State::relative_counters), and it
// records which names it looked up in the variables of earlier lines.
struct Run {
  Run(const Profile& profile, bool checked)
      : st(checked ? State(profile, peephole, console, diagnostics)
                   : State(profile, peephole, console)) {}

  bool relative = false;
  Start start;
  std::vector<std::uint64_t> base_lookups;
  TextSink text;
  Peephole peephole{text};
  std::ostringstream console;
  std::ostringstream diagnostics;
  State st;
};

Start end_of(const Run& r) { return Start{static_cast<const Carried&>(r.st), r.st.data.flags}; }

// A relative run's start.
Start relative_start(const Start& round, int line_number, int string_counter) {
  Start s = round;
  Carried& c = s.carried;
  c.line_number = line_number;
  c.string_counter = string_counter;
  c.loop_label = 0;
  c.control.not_counter = c.control.if_counter = c.control.while_counter = 0;
  c.control.sub_skip_counter = 0;
  c.offset = 0;
  c.control.if_stack.clear();
  c.control.while_stack.clear();
  c.control.for_stack.clear();
  c.warnings.ifs.clear();
  c.warnings.whiles.clear();
  c.warnings.fors.clear();
  return s;
}

// Whether a relative run translated its lines as a run from `before`, the
// true end of the piece before it, would have: what it could not know was
// the same at `round`, where it started, or it did not look. The names it
// looked up are checked apart (find_clashes).
bool relative_run_holds(const Run& r, const Start& before, const Start& round) {
  const Carried& b = before.carried;
  // Offsets count from the true one at `before` whatever var_loc did before;
  // the area's name is written as it was at `round`.
  if (!no_open_blocks(b) || b.area != round.carried.area ||
      b.string_counter != r.start.carried.string_counter)
    return false;
  // A flag set since the round's start that the piece asked for and found
  // unset. (A routine it appended again is left out at the join.)
  if ((r.st.data.found_unset & before.flags & ~round.flags).any()) return false;
  // An undeclared name reported since the round's start, reported again.
  for (const std::string& name : r.st.warnings.undeclared)
    if (!round.carried.warnings.undeclared.contains(name) && b.warnings.undeclared.contains(name))
      return false;
  return true;
}

// A relative run's end, with its counts added to the values at `before`.
Start absolute_end(const Run& r, const Start& before) {
  Start e = end_of(r);
  Carried& c = e.carried;
  const Bases b = bases_of(before.carried);
  auto base = [&](Counter k) { return b[static_cast<std::size_t>(k)]; };
  c.loop_label += base(Counter::Loop);
  c.control.not_counter += base(Counter::Not);
  c.control.if_counter += base(Counter::If);
  c.control.while_counter += base(Counter::While);
  c.control.sub_skip_counter += base(Counter::SubSkip);
  if (c.area_moves == r.start.carried.area_moves) c.offset = wrap16(c.offset + base(Counter::Offset));
  for (int& n : c.control.if_stack) n += base(Counter::If);
  for (int& n : c.control.while_stack) n += base(Counter::While);
  for (ForLoop& loop : c.control.for_stack)
    if (loop.label >= 0) loop.label += base(Counter::Loop);
  for (OpenedBlock& o : c.warnings.ifs) o.label += base(Counter::If);
  for (OpenedBlock& o : c.warnings.whiles) o.label += base(Counter::While);
  for (OpenedBlock& o : c.warnings.fors)
    if (o.label >= 0) o.label += base(Counter::Loop);
  e.flags |= before.flags;
  for (const std::string& name : before.carried.warnings.undeclared) c.warnings.undeclared.insert(name);
  return e;
}

// +1 for a line that opens a block, -1 for one that closes it, by its first
// word: a cheap reading, only to place the cuts where no block is likely
// open.
int block_step(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i == line.size()) return 0;
  switch (line[i] | 0x20) {  // most lines begin with none of these
    case 'i': case 'w': case 'f': case 'e': case 'n': break;
    default: return 0;
  }
  std::size_t j = i;
  while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
  const std::string_view w = line.substr(i, j - i);
  if (w.size() < 2 || w.size() > 8) return 0;
  auto is = [&](std::string_view k) { return equals_lower_cased(w, k); };
  if (is("if") || is("while") || is("for")) return 1;
  if (is("endif") || is("endwhile") || is("next")) return -1;
  return 0;
}

// Runs jobs on a fixed set of threads and the calling one. Between rounds
// the threads wait a little while awake, then asleep: waking a sleeping
// thread can take longer than a piece.
class Pool {
 public:
  explicit Pool(unsigned helpers) {
    for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this] { serve(); });
  }
  ~Pool() {
    {
      std::lock_guard lock(m_);
      stop_ = true;
    }
    start_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  // job(0) … job(count - 1), each once; returns when all are done.
  void run(std::size_t count, const std::function<void(std::size_t)>& job) {
    job_ = &job;
    count_ = count;
    next_.store(0);
    busy_.store(threads_.size());
    {
      std::lock_guard lock(m_);
      round_.fetch_add(1, std::memory_order_release);
    }
    start_.notify_all();
    take_jobs();
    if (!awake_until([&] { return busy_.load(std::memory_order_acquire) == 0; })) {
      std::unique_lock lock(m_);
      done_.wait(lock, [&] { return busy_.load(std::memory_order_acquire) == 0; });
    }
    job_ = nullptr;
  }

 private:
  static constexpr auto kAwake = std::chrono::microseconds(50);

  // Waits up to kAwake for `ready`; whether it came.
  template <typename Ready>
  static bool awake_until(Ready&& ready) {
    const auto until = std::chrono::steady_clock::now() + kAwake;
    for (unsigned spin = 0;; ++spin) {
      if (ready()) return true;
      if (spin % 256 == 255 && std::chrono::steady_clock::now() > until) return false;
    }
  }

  void take_jobs() {
    for (std::size_t i; (i = next_.fetch_add(1)) < count_;) (*job_)(i);
  }
  void serve() {
    unsigned seen = 0;
    for (;;) {
      auto next_round = [&] { return stop_ || round_.load(std::memory_order_acquire) != seen; };
      if (!awake_until([&] { return round_.load(std::memory_order_acquire) != seen; })) {
        std::unique_lock lock(m_);
        start_.wait(lock, next_round);
      }
      {
        std::lock_guard lock(m_);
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

// Writes the pieces' output in order on a thread of its own, a bounded
// amount ahead of it.
class Writer {
 public:
  Writer(Sink& out, std::function<bool()> ok)
      : out_(out), ok_(std::move(ok)), thread_([this] { serve(); }) {}
  ~Writer() {
    {
      std::lock_guard lock(m_);
      closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

  // The text from `skip` on, behind `prefix`; with `marks`, each counter's
  // mark replaced by its value from `bases`.
  void push(std::string_view prefix, std::string text, std::size_t skip, bool marks,
            const Bases& bases) {
    std::unique_lock lock(m_);
    changed_.wait(lock, [&] { return queued_ < kAhead || failed_; });
    queued_ += text.size();
    const std::size_t size = text.size();
    blocks_.push_back(Block{prefix, std::move(text), skip, marks, bases, size});
    changed_.notify_all();
  }
  // Returns when everything pushed is written.
  void drain() {
    std::unique_lock lock(m_);
    changed_.wait(lock, [&] { return blocks_.empty() && !writing_; });
  }
  bool failed() const { return failed_; }
  // A buffer written and given back, its size kept, or a new one.
  std::string spare_buffer() {
    std::lock_guard lock(m_);
    if (spare_.empty()) return {};
    std::string s = std::move(spare_.back());
    spare_.pop_back();
    return s;
  }

 private:
  static constexpr std::size_t kAhead = 8u << 20;
  static constexpr std::size_t kSpares = 16;
  struct Block {
    std::string_view prefix;
    std::string text;
    std::size_t skip;
    bool marks;
    Bases bases;
    std::size_t queued = 0;
  };

  void serve() {
    std::unique_lock lock(m_);
    for (;;) {
      changed_.wait(lock, [&] { return closing_ || !blocks_.empty(); });
      if (blocks_.empty()) return;
      Block b = std::move(blocks_.front());
      blocks_.pop_front();
      writing_ = true;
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
      queued_ -= b.queued;
      if (spare_.size() < kSpares) {
        b.text.clear();
        spare_.push_back(std::move(b.text));
      }
      changed_.notify_all();
    }
  }

  Sink& out_;
  std::function<bool()> ok_;
  std::mutex m_;
  std::condition_variable changed_;
  std::deque<Block> blocks_;
  std::vector<std::string> spare_;
  std::size_t queued_ = 0;
  bool writing_ = false;
  bool closing_ = false;
  std::atomic<bool> failed_{false};
  std::thread thread_;
};

constexpr std::string_view kPushLine = "  PUSH HL\n";

// The processors this process may run on (a taskset or a container's share
// leaves fewer than the machine has), at most 16.
unsigned thread_count(unsigned asked) {
  if (asked != 0) return asked;
  unsigned n = std::thread::hardware_concurrency();
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) n = static_cast<unsigned>(CPU_COUNT(&set));
#endif
  return std::clamp(n, 1u, 16u);
}

}  // namespace

// The lines of a wave, with what the cuts and the pieces' first STR
// numbers need, worked out as the lines come.
struct Wave {
  std::string text;                 // the lines, each with its LF
  std::vector<std::size_t> ends;    // where each line ends in text
  std::vector<int> depth{0};        // blocks open before each line (a cheap reading)
  std::vector<int> strings{0};      // string constants made before each line
  bool has_mark_bytes = false;      // a line holds kMarkStart or kMarkEnd

  std::size_t size() const { return ends.size(); }
  std::string_view line(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends[i - 1] + 1;
    return std::string_view(text).substr(begin, ends[i] - begin);
  }
  void add(std::string_view line, CaseMode mode) {
    text.append(line);
    ends.push_back(text.size());
    text.push_back('\n');
    depth.push_back(std::max(0, depth.back() + block_step(line)));
    strings.push_back(strings.back() + count_string_constants(line, mode));
    has_mark_bytes = has_mark_bytes || find_any(line, kMarkBytes) != std::string_view::npos;
  }
  void clear() {
    text.clear();
    ends.clear();
    depth.assign(1, 0);
    strings.assign(1, 0);
    has_mark_bytes = false;
  }
  static constexpr char kMarkBytesText[] = {kMarkStart, kMarkEnd, '\0'};
  static constexpr CharSet kMarkBytes{kMarkBytesText};
};

struct ParallelLines::Impl {
  Impl(Compilation& compilation, ParallelPlan p, std::function<bool()> output_ok)
      : c(compilation),
        threads(thread_count(p.threads)),
        piece_lines(std::max<std::size_t>(p.piece_lines, 1)),
        pieces(threads * std::max(p.pieces_per_thread, 1u)),
        lines_alone(p.lines_alone),
        ok(std::move(output_ok)),
        mode(compilation.st.case_mode) {}

  ~Impl() {
    if (coordinator.joinable()) {
      {
        std::lock_guard lock(m);
        closing = true;
      }
      changed.notify_all();
      coordinator.join();
    }
  }

  Compilation& c;
  unsigned threads;
  std::size_t piece_lines;
  std::size_t pieces;  // in a full wave
  std::size_t lines_alone;  // still to compile on this thread before waves
  std::function<bool()> ok;
  CaseMode mode;  // set before the first line, read where lines come in
  ParallelStats stats;
  bool marks_in_source = false;

  Wave filling;                   // lines as they come
  Wave compiling;                 // the wave the coordinator works on
  bool started = false;           // waves run: the table and peephole are held here
  VarTable table;                 // the variables of every piece kept so far
  Peephole::Held held = Peephole::Held::Nothing;
  std::unique_ptr<Pool> pool;
  std::unique_ptr<Writer> writer;

  // The coordinator compiles one wave while the next one fills.
  std::thread coordinator;
  std::mutex m;
  std::condition_variable changed;
  bool due = false;  // compiling holds a wave to compile
  bool closing = false;

  std::size_t wave_lines() const { return pieces * piece_lines; }
  bool failed() const { return writer && writer->failed(); }

  void begin_waves() {
    started = true;
    table = std::move(c.st.vars);
    c.st.vars = VarTable(&table);
    held = c.peephole().held();
    c.peephole().hold(Peephole::Held::Nothing);
    pool = std::make_unique<Pool>(threads - 1);
    writer = std::make_unique<Writer>(c.output(), ok);
    coordinator = std::thread([this] { coordinate(); });
  }

  void coordinate() {
    for (;;) {
      {
        std::unique_lock lock(m);
        changed.wait(lock, [&] { return due || closing; });
        if (!due) return;
      }
      compile(compiling);
      {
        std::lock_guard lock(m);
        due = false;
      }
      changed.notify_all();
    }
  }

  // Waits until the coordinator is done with its wave.
  void wait_idle() {
    std::unique_lock lock(m);
    changed.wait(lock, [&] { return !due; });
  }

  // Hands the filled wave to the coordinator.
  void hand_over() {
    if (!started) begin_waves();
    wait_idle();
    std::swap(filling, compiling);
    filling.clear();
    {
      std::lock_guard lock(m);
      due = true;
    }
    changed.notify_all();
  }

  void end_waves() {
    wait_idle();
    {
      std::lock_guard lock(m);
      closing = true;
    }
    changed.notify_all();
    coordinator.join();
    writer->drain();
    c.peephole().hold(held);
    c.st.vars = std::move(table);
    started = false;
  }

  // Where each piece of the wave begins, and its size at the end: about
  // evenly, each cut moved down to a line with no block open if one is near.
  std::vector<std::size_t> cuts(const Wave& w) const {
    const std::size_t n = w.size();
    const std::size_t k =
        std::clamp<std::size_t>(n / std::max<std::size_t>(piece_lines / 2, 1), 1, pieces);
    std::vector<std::size_t> at{0};
    for (std::size_t p = 1; p < k; ++p) {
      const std::size_t ideal = p * n / k;
      const std::size_t limit = std::min(n, ideal + piece_lines / 4);
      std::size_t cut = ideal;
      for (std::size_t i = ideal; i < limit; ++i)
        if (w.depth[i] == 0) {
          cut = i;
          break;
        }
      if (cut > at.back()) at.push_back(cut);
    }
    at.push_back(n);
    return at;
  }

  void run_piece(const Wave& w, Run& r, std::size_t first, std::size_t last) {
    static_cast<Carried&>(r.st) = r.start.carried;
    r.st.data.flags = r.start.flags;
    r.st.source_name = c.st.source_name;
    if (r.relative) {
      r.st.relative_counters = true;
      r.st.relative_area_moves = r.start.carried.area_moves;
      r.st.vars.record_base_lookups(&r.base_lookups);
    }
    for (std::size_t i = first; i < last; ++i) compile_line(r.st, w.line(i));
    r.st.vars.record_base_lookups(nullptr);
    forget_line_marks(r.st);
  }

  void compile(const Wave& w) {
    const std::vector<std::size_t> at = cuts(w);
    const std::size_t k = at.size() - 1;
    const bool checked = c.st.diagnostics != nullptr;
    const int first_line = c.st.line_number;
    // A source holding the bytes of a mark is compiled piece after piece from
    // its first line that does on: an earlier line's names could carry them
    // into later output.
    marks_in_source = marks_in_source || w.has_mark_bytes;
    bool speculate = !marks_in_source;
    // A wave whose relative pieces keep failing (each needing the one before
    // it) is finished piece after piece: two rounds in a row that keep none
    // end the rounds, so such a wave costs about three times its lines, not
    // a round per piece.
    int rounds_keeping_none = 0;

    forget_line_marks(c.st);
    Start round{static_cast<const Carried&>(c.st), c.st.data.flags};
    std::vector<std::unique_ptr<Run>> runs(k);
    std::vector<Bases> bases(k);
    std::vector<Flags> set_before(k);  // a kept relative piece's flags at its true start
    // For each piece, whether it looked up a name an earlier piece of its
    // round appended (known to hold only if those pieces are kept).
    std::vector<char> clashes(k, 0);
    std::size_t kept = 0;
    while (kept < k) {
      // The first piece not kept runs from the true state, the rest relative
      // to it.
      const std::size_t first = kept;
      if (rounds_keeping_none == 2) speculate = false;
      const int strings_before = round.carried.string_counter - w.strings[at[first]];
      pool->run(speculate ? k - first : 1, [&](std::size_t j) {
        const std::size_t i = first + j;
        auto r = std::make_unique<Run>(c.st.profile, checked);
        r->text.text() = writer->spare_buffer();
        r->relative = i != first;
        r->start = r->relative ? relative_start(round, first_line + static_cast<int>(at[i]),
                                                strings_before + w.strings[at[i]])
                               : round;
        run_piece(w, *r, at[i], at[i + 1]);
        runs[i] = std::move(r);
      });
      stats.runs += speculate ? k - first : 1;
      if (speculate && k - first > 1) find_clashes(runs, first, clashes);
      // Keep the exact piece and every relative one after it that holds.
      Start end = end_of(*runs[first]);
      ++kept;
      while (speculate && kept < k && !clashes[kept] &&
             relative_run_holds(*runs[kept], end, round)) {
        bases[kept] = bases_of(end.carried);
        set_before[kept] = end.flags;
        end = absolute_end(*runs[kept], end);
        ++kept;
        ++stats.kept_relative;
      }
      rounds_keeping_none = kept == first + 1 && kept < k ? rounds_keeping_none + 1 : 0;
      for (std::size_t i = first; i < kept; ++i)
        for (const VarEntry& e : runs[i]->st.vars.own_entries()) table.append(e);
      round = std::move(end);
      round.carried.vars = VarTable(&table);
    }
    stats.pieces += k;
    join(runs, bases, set_before);
    static_cast<Carried&>(c.st) = std::move(round.carried);
    c.st.data.flags = round.flags;
  }

  // Marks each relative run from `first` on that looked up a name a run
  // before it in the round appended. The names appended are few; the
  // lookups, many, are checked by the pool.
  void find_clashes(const std::vector<std::unique_ptr<Run>>& runs, std::size_t first,
                    std::vector<char>& clashes) {
    KeyMap appended_by;  // a name's key -> the first run that appended it
    for (std::size_t i = first; i < runs.size(); ++i)
      for (const VarEntry& e : runs[i]->st.vars.own_entries())
        appended_by.insert(VarTable::lookup_key(e.name), static_cast<std::uint32_t>(i));
    pool->run(runs.size() - first, [&](std::size_t j) {
      const std::size_t i = first + j;
      clashes[i] = 0;
      for (std::uint64_t key : runs[i]->base_lookups)
        if (appended_by.first_before(key, static_cast<std::uint32_t>(i))) {
          clashes[i] = 1;
          break;
        }
    });
  }

  // A piece's data lines into the compilation's, without the routines a
  // piece before it appended first.
  void append_data(Run& r, const Flags& set_before, const Bases& bases) {
    std::vector<std::string>& lines = r.st.data.lines;
    std::vector<char> leave_out(lines.size(), 0);
    for (const DataSection::Appended& a : r.st.data.appended_once)
      if (set_before.test(static_cast<std::size_t>(a.flag)))
        std::fill_n(leave_out.begin() + static_cast<std::ptrdiff_t>(a.first), a.count, 1);
    for (std::size_t l = 0; l < lines.size(); ++l) {
      if (leave_out[l]) continue;
      if (r.relative) replace_marks(lines[l], bases);
      c.st.data.lines.push_back(std::move(lines[l]));
    }
  }

  // The kept pieces, in order, into the compilation and its output.
  void join(std::vector<std::unique_ptr<Run>>& runs, const std::vector<Bases>& bases,
            const std::vector<Flags>& set_before) {
    State& st = c.st;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      Run& r = *runs[i];
      std::string console(r.console.view()), diagnostics(r.diagnostics.view());
      if (r.relative) {
        replace_marks(console, bases[i]);
        replace_marks(diagnostics, bases[i]);
      }
      *st.console << console;
      if (st.diagnostics) *st.diagnostics << diagnostics;
      st.error_count += r.st.error_count;
      st.warning_count += r.st.warning_count;
      append_data(r, set_before[i], bases[i]);
      if (!r.peephole.had_line()) continue;
      std::string_view prefix;
      std::size_t skip = 0;
      if (held == Peephole::Held::Push) {
        if (r.peephole.began_with_pop())
          skip = kPop.size() + 1;  // the pair cancels
        else
          prefix = kPushLine;
      }
      held = r.peephole.held();
      writer->push(prefix, std::move(r.text.text()), skip, r.relative, bases[i]);
    }
  }
};

ParallelLines::ParallelLines(Compilation& c, ParallelPlan plan, std::function<bool()> output_ok)
    : impl_(std::make_unique<Impl>(c, plan, std::move(output_ok))) {}

ParallelLines::~ParallelLines() = default;

void ParallelLines::add(std::string_view line) {
  Impl& m = *impl_;
  if (m.threads <= 1 || m.c.pass() != Compilation::Pass::Optimised) return m.c.line(line);
  if (m.failed()) return;
  if (m.lines_alone > 0) {
    --m.lines_alone;
    return m.c.line(line);
  }
  m.filling.add(line, m.mode);
  if (m.filling.size() >= m.wave_lines()) m.hand_over();
}

bool ParallelLines::ok() const { return !impl_->failed(); }

const ParallelStats& ParallelLines::stats() const { return impl_->stats; }

void ParallelLines::end() {
  Impl& m = *impl_;
  if (!m.started) {
    // Less than a wave: too few lines to be worth the threads.
    for (std::size_t i = 0; i < m.filling.size(); ++i) m.c.line(m.filling.line(i));
  } else if (m.filling.size() > 0 && !m.failed()) {
    m.hand_over();
  }
  m.filling.clear();
  if (m.started) m.end_waves();
}

CompileResult compile_source_in_pieces(Target target, std::string_view source, ParallelPlan plan,
                                       CaseMode mode, ParallelStats* stats) {
  LineSink out;
  std::ostringstream console, diagnostics;
  Compilation c(profile_for(target), out, console, &diagnostics);
  c.st.case_mode = mode;
  c.header("prog");
  {
    ParallelLines lines(c, plan);
    std::size_t start = 0;
    while (start < source.size()) {
      std::size_t nl = source.find('\n', start);
      if (nl == std::string_view::npos) nl = source.size();
      lines.add(without_cr(source.substr(start, nl - start)));
      start = nl + 1;
    }
    lines.end();
    if (stats) *stats = lines.stats();
  }
  c.finish();
  return CompileResult{std::move(out.lines), console.str(), diagnostics.str()};
}

}  // namespace kiv
