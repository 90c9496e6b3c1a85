/*
 * Runs an assembled program on the emulated machine and keeps track of where it is in KIV terms.
 * The constructor turns the assembly's address table into line starts and labels. After that,
 * step() is what moves the program: it updates the running line and the gosub frames by comparing
 * the program counter and stack pointer before and after an instruction, and it hands out screens.
 * run_until() repeats step(), and the queries read the state it leaves.
 */
#include "debug_session.h"

#include <ostream>

#include "screen.h"
#include "stand_ins.h"

namespace kiv::tool {

std::optional<Prepared> prepare_for_emulator(const std::string& source_path,
                                             const TargetInfo& target, bool inverted,
                                             std::ostream& err) {
  SourceJob job;
  job.source_path = source_path;
  job.target = target;
  job.inverted = inverted;
  job.description = std::filesystem::path(source_path).stem().string();
  job.include_path = emu::include_path(target.emulator);
  return prepare(job, err);
}

KeyTable emulator_keys(const TargetInfo& target) {
  return read_key_table(emu::key_file(target.emulator));
}

Screen screen_of(const emu::Machine& m) {
  Screen s;
  s.width = m.profile().screen_width;
  s.height = emu::Display::kPixelRows;
  s.pixels.resize(static_cast<size_t>(s.width) * s.height);
  for (int row = 0; row < s.height; ++row)
    for (int x = 0; x < s.width; ++x)
      s.pixels[static_cast<size_t>(row) * s.width + x] =
          emu::screen_pixel(m.profile(), m.memory(), m.display(), x, row);
  return s;
}

// Keeps a reference to the Prepared program, which must therefore outlive the session.
Session::Session(const Prepared& program, const TargetInfo& target,
                 const emu::RunOptions& options)
    : program_(program),
      machine_(std::make_unique<emu::Machine>(program.assembly, target.emulator, options)) {
  // A line's code starts where the bytes of one line follow those of
  // another (or of none).
  int before = 0;
  for (const auto& [address, asm_line] : program.assembly.line_addresses) {
    const int line = program.map->kiv_line(asm_line);
    if (line != 0 && line != before) line_starts_.emplace(address, line);
    before = line;
  }
  for (const auto& [name, symbol] : program.assembly.symbols)
    if (!symbol.absolute) labels_.emplace(symbol.value, name);
  // Needs line_starts_ filled, so it comes last.
  line_ = line_starting();
}

std::optional<uint16_t> Session::address() const {
  const emu::Machine& m = *machine_;
  const uint16_t pc = m.reg(regPC);
  const uint16_t load = m.load_address();
  // The program counter is a load address while the tables use assembled ones. With a load address
  // of $9000 and an origin of $8000, $9012 becomes $8012.
  if (pc < load || pc >= load + m.program().image.size()) return std::nullopt;
  return static_cast<uint16_t>(pc - load + m.program().origin);
}

int Session::line_starting() const {
  const std::optional<uint16_t> at = address();
  if (!at) return 0;
  auto it = line_starts_.find(*at);
  return it == line_starts_.end() ? 0 : it->second;
}

std::string Session::label_at(uint16_t address) const {
  auto it = labels_.find(address);
  return it == labels_.end() ? std::string() : it->second;
}

bool Session::label_address(const std::string& name, uint16_t& address) const {
  const as::Symbol* s = program_.assembly.symbol(name);
  if (!s || s->absolute) return false;
  address = s->value;
  return true;
}

int Session::line_with_code(int line) const {
  int best = 0;
  // The map is ordered by address, not by line, so the search has to go through all of it.
  for (const auto& [address, l] : line_starts_)
    if (l >= line && (best == 0 || l < best)) best = l;
  return best;
}

void Session::step() {
  emu::Machine& m = *machine_;
  if (!m.running()) return;
  // Outside the program's own code the old values are kept, so a call made through an outside
  // routine is still measured from the instruction that began it.
  if (address()) {
    last_pc_ = m.reg(regPC);
    last_sp_ = m.reg(regSP);
  }
  // Saved now because line_ may already be the called line when the frame is pushed.
  const int calling_line = line_;

  m.step();
  if (!m.running()) {
    // The line that ran last stays the one running (a fault is its own).
  } else if (const int l = line_starting(); l != 0) {
    line_ = l;
  } else if (const std::optional<uint16_t> now = address()) {
    // Inside a line's code, as after a return into it.
    const int inside = kiv_line_at(program_, *now);
    if (inside != 0) line_ = inside;
  }

  // A gosub: the program arrives at a label of its own lines with its
  // return address just pushed, whether a CALL did it or a shell's
  // relative call routine.
  const uint16_t sp = m.reg(regSP);
  while (!frames_.empty() && sp > frames_.back().sp) frames_.pop_back();
  const std::optional<uint16_t> now = address();
  if (now && sp == static_cast<uint16_t>(last_sp_ - 2) && labels_.count(*now) &&
      kiv_line_at(program_, *now) != 0) {
    // The return address must lie 1 to 8 bytes past the calling instruction: a three-byte CALL at
    // $9000 pushes $9003. This keeps an ordinary push followed by a jump to a label from counting
    // as a gosub. Returned frames were dropped above, once the stack pointer rose past theirs.
    const uint16_t back = m.read_word(sp);
    if (back > last_pc_ && back <= last_pc_ + 8) frames_.push_back({*now, calling_line, sp});
  }

  // One long step may cross several periods but gives one screen: with next_frame_ at 20000 and
  // the clock at 45000, next_frame_ moves to 60000.
  if (frame_ && m.tstates() >= next_frame_) {
    while (next_frame_ <= m.tstates()) next_frame_ += kFrameTstates;
    frame_(screen_of(m));
  }
}

bool Session::run_until(const std::function<bool()>& stop, uint64_t budget) {
  for (uint64_t n = 0; machine_->running(); ++n) {
    // The first step is taken unasked, so a run that begins on a breakpoint can leave it. The
    // check comes before the budget test, so a stop reached on the last allowed step still counts.
    if (n > 0 && stop()) return true;
    if (n >= budget) return false;
    step();
  }
  return true;
}

}  // namespace kiv::tool
