#include "parallel.h"

#include <algorithm>
#include <cstdint>

#include "parallel/key_map.h"
#include "parallel/piece.h"
#include "parallel/pool.h"
#include "parallel/wave.h"
#include "parallel/writer.h"
#include "state.h"

namespace kiv {

using parallel::absolute_end;
using parallel::Bases;
using parallel::bases_of;
using parallel::end_of;
using parallel::Flags;
using parallel::forget_line_marks;
using parallel::KeyMap;
using parallel::Pool;
using parallel::relative_run_holds;
using parallel::relative_start;
using parallel::replace_marks;
using parallel::Run;
using parallel::Start;
using parallel::thread_count;
using parallel::Wave;
using parallel::Writer;

namespace {

constexpr std::string_view kPushLine = "  PUSH HL\n";

}  // namespace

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
  // A wave that kept no relative piece is likely followed by more of the
  // kind: the next waves, one, then two, then four and at most eight of them,
  // compile as one exact piece before pieces are tried again.
  int exact_waves_left = 0;
  int exact_waves_next = 1;

  Wave filling;                   // lines as they come
  Wave compiling;                 // the wave the coordinator works on
  bool started = false;           // waves run: the table and peephole are held here
  VarTable table;                 // the variables of every piece kept so far
  NameSet reported;               // the undeclared names they reported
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
    reported = std::move(c.st.warnings.undeclared);
    c.st.warnings.undeclared = NameSet(&reported);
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
    c.st.warnings.undeclared = std::move(reported);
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
    const bool tried = !marks_in_source && exact_waves_left == 0;
    if (exact_waves_left > 0) --exact_waves_left;
    bool speculate = tried;
    const std::size_t kept_relative_before = stats.kept_relative;
    // A wave whose relative pieces keep failing (each needing the one before
    // it) is finished as one exact piece after two rounds in a row that keep
    // none, so it costs about three times its lines, not a round per piece.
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
      const Start relative = speculate ? relative_start(round) : Start{};
      // Without relative pieces the rest of the wave is one exact piece.
      const std::size_t last = speculate ? k : first + 1;
      pool->run(last - first, [&](std::size_t j) {
        const std::size_t i = first + j;
        auto r = std::make_unique<Run>(c.st.profile, checked);
        r->text.text() = writer->spare_buffer();
        r->relative = i != first;
        r->start = r->relative ? relative : round;
        if (r->relative) {
          r->start.carried.line_number = first_line + static_cast<int>(at[i]);
          r->start.carried.string_counter = strings_before + w.strings[at[i]];
        }
        run_piece(w, *r, at[i], speculate ? at[i + 1] : at[k]);
        runs[i] = std::move(r);
      });
      if (!speculate)
        for (std::size_t i = first + 1; i < k; ++i) runs[i].reset();
      stats.runs += last - first;
      if (speculate && k - first > 1) find_clashes(runs, first, clashes);
      // Keep the exact piece and every relative one after it that holds.
      Start end = end_of(*runs[first]);
      kept = speculate ? first + 1 : k;
      while (speculate && kept < k && !clashes[kept] &&
             relative_run_holds(*runs[kept], end, round)) {
        bases[kept] = bases_of(end.carried);
        set_before[kept] = end.flags;
        end = absolute_end(*runs[kept], end);
        ++kept;
        ++stats.kept_relative;
      }
      rounds_keeping_none = kept == first + 1 && kept < k ? rounds_keeping_none + 1 : 0;
      // What the kept pieces added goes into the tables the next round
      // stands on.
      for (std::size_t i = first; i < kept; ++i)
        if (runs[i])
          for (const VarEntry& e : runs[i]->st.vars.own_entries()) table.append(e);
      for (const std::string& name : end.carried.warnings.undeclared.own()) reported.insert(name);
      round = std::move(end);
      round.carried.vars = VarTable(&table);
      round.carried.warnings.undeclared = NameSet(&reported);
    }
    stats.pieces += k;
    if (tried && k > 1) {
      if (stats.kept_relative == kept_relative_before) {
        exact_waves_left = exact_waves_next;
        exact_waves_next = std::min(2 * exact_waves_next, 8);
      } else {
        exact_waves_next = 1;
      }
    }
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
      if (!runs[i]) continue;  // its lines were compiled with the piece before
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
  if (m.threads <= 1 || m.c.pass() != Compilation::Pass::Optimised || m.c.optimising())
    return m.c.line(line);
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
  return compile_in_memory(target, mode, "prog", [&](Compilation& c) {
    ParallelLines lines(c, plan);
    for_each_source_line(source, [&](std::string_view l) { lines.add(l); });
    lines.end();
    if (stats) *stats = lines.stats();
  });
}

}  // namespace kiv
