// kiv run: the program on the emulated calculator, with what it showed.
#include <cstring>
#include <limits>
#include <ostream>
#include <set>

#include "calc_file_program.h"
#include "cli.h"
#include "debug_values.h"
#include "file_store.h"
#include "gif_recording.h"
#include "key_names.h"
#include "link_cable.h"
#include "machine.h"
#include "output_check.h"
#include "pipeline.h"
#include "png_writer.h"
#include "screen.h"
#include "shown.h"
#include "stand_ins.h"

namespace kiv::tool {
namespace {

constexpr int kPictureScale = 4;

// One calculator: the prepared program, its machine, and the KIV line that
// was running.
struct Calculator {
  std::string source;
  Prepared program;
  std::unique_ptr<emu::Machine> machine;
  int line = 0;
  // The lines already traced; filled only with --trace.
  std::set<int> reached;
};

// Needs c.program filled in. The observer keeps references to `c` and `err`, so the calculator
// must stay at its address, and the stream open, for as long as the machine runs.
void attach(Calculator& c, emu::Profile profile, const emu::RunOptions& options, bool trace,
            std::ostream& err) {
  c.machine = std::make_unique<emu::Machine>(c.program.assembly, profile, options);
  c.machine->observe([&c, trace, &err](uint16_t address) {
    const int line = kiv_line_at(c.program, address);
    if (line == 0) return;  // a runtime routine: the calling line goes on running
    c.line = line;
    // insert() reports whether the line is new, so a loop's body is traced on its first pass only.
    if (trace && c.reached.insert(line).second)
      err << c.source << ":" << line << ": " << c.program.map->kiv_text(line) << "\n";
  });
}

// What the run cost (--stats).
void print_stats(const Calculator& c, std::ostream& out) {
  const emu::RunStats& s = c.machine->stats();
  out << "steps: " << s.steps << "\n"
      << "program T-states: " << s.program_tstates << "\n"
      << "system calls: " << s.system_calls << " (" << s.system_tstates
      << " T-states estimated, with the interrupts)\n"
      << "program bytes: " << c.program.assembly.image.size() << "\n";
}

// The reason a run failed, at the source line that was running.
bool report_fault(const Calculator& c, std::ostream& err) {
  if (c.machine->returned() || c.machine->keys_ran_out()) return false;
  err << c.source;
  if (c.line > 0) err << ":" << c.line;
  err << ": fault: " << c.machine->fault() << "\n";
  return true;
}

// The text from a string's element to the string's end (s[1]:s), or nothing
// when the place is not in a string.
std::optional<Place> text_from(const Calculator& c, const Dump& d, const Place& element) {
  // An element's place knows only its own byte, so the string's length is taken from the whole
  // variable. If the string starts at address 100 with count 8 and the element is at 102, the text
  // from there has 8 - 2 = 6.
  if (element.kind == Place::Kind::Text) return element;
  if (element.kind != Place::Kind::Byte) return std::nullopt;
  std::string ignored;
  // Cuts "s[3]" down to "s". A name without a bracket is kept whole, as find_first_of then gives
  // npos. The lookup's own message is dropped because dump words the refusal itself.
  std::optional<Place> whole = locate(*c.machine, c.program.compiled.variables,
                                      d.name.substr(0, d.name.find_first_of("[{")), ignored);
  if (!whole || whole->kind != Place::Kind::Text) return std::nullopt;
  Place p = element;
  p.kind = Place::Kind::Text;
  p.count = whole->count - (element.address - whole->address);
  return p;
}

// In the variable's own type (debug_values.h). A :w or :s names the type
// the user expects: one the variable does not have is refused, rather than
// read memory past the variable.
bool dump(const Calculator& c, const Dump& d, std::ostream& out, std::ostream& err) {
  // A name that is not found and a type that does not fit both end with an empty `place` and the
  // reason in `why`, so one message serves them all.
  std::string why;
  std::optional<Place> place = locate(*c.machine, c.program.compiled.variables, d.name, why);
  if (place && d.kind == 's') {
    std::optional<Place> text = text_from(c, d, *place);
    if (!text) why = d.name + " is " + place->type + ", not a string";
    place = text;
  } else if (place && d.kind == 'w' && place->kind != Place::Kind::Word) {
    why = d.name + " is " + place->type + ", not a word";
    place.reset();
  }
  if (!place) {
    err << c.source << ": error: --dump " << files::shown(d.name) << ": " << files::shown(why)
        << "\n";
    return false;
  }
  out << d.name << " = " << value_text(*c.machine, *place) << "\n";
  return true;
}

// The text drawing and the PNG both read the screen through here, so they agree on which pixels
// are dark.
bool pixel(const emu::Machine& m, int x, int row) {
  return emu::screen_pixel(m.profile(), m.memory(), m.display(), x, row);
}

void draw_text(const emu::Machine& m, std::ostream& out) {
  const int columns = m.profile().text_columns;
  const std::string rule = "+" + std::string(columns, '-') + "+\n";
  out << rule;
  for (int row = 0; row < 8; ++row) out << "|" << m.display().line(row) << "|\n";
  out << rule;
  // The pixel picture follows the text rows only if at least one pixel is dark; both loops stop at
  // the first one found.
  bool any = false;
  for (int row = 0; row < emu::Display::kPixelRows && !any; ++row)
    for (int x = 0; x < m.profile().screen_width && !any; ++x) any = pixel(m, x, row);
  if (!any) return;
  for (int row = 0; row < emu::Display::kPixelRows; ++row) {
    std::string line;
    for (int x = 0; x < m.profile().screen_width; ++x) line += pixel(m, x, row) ? '#' : '.';
    out << line << "\n";
  }
}

void show(const Calculator& c, std::ostream& out) {
  // A long run shows its last characters, always as many.
  const emu::Display& d = c.machine->display();
  std::string_view shown = d.transcript();
  std::uint64_t dropped = d.transcript_dropped();
  if (dropped > 0) {
    // The transcript may hold more than kTranscriptKept, and that surplus depends on the run, so
    // it is counted as dropped too. If 1000 were kept, with 500 dropped and 1200 held, this
    // reports 700 and shows 1000. The sum must come before remove_prefix, which changes the size
    // it uses. It also relies on at least kTranscriptKept characters being held once any are
    // dropped, or the unsigned subtraction would wrap.
    dropped += shown.size() - emu::Display::kTranscriptKept;
    shown.remove_prefix(shown.size() - emu::Display::kTranscriptKept);
    out << "(the first " << dropped << " characters shown are not kept; the last "
        << shown.size() << " follow)\n";
  }
  if (!shown.empty()) out << shown << "\n";
}

// The script's keys after those of --keys. Read with a bound: a key script
// is text, and a device or a pipe named by mistake must not be read forever.
bool append_key_script(const std::string& path, const KeyTable& table,
                       std::vector<uint8_t>& keys, std::ostream& err) {
  constexpr std::size_t kMaxScript = 64 << 20;
  std::vector<std::uint8_t> bytes;
  const files::BoundedRead read = files::DiskFiles().read_bounded(path, kMaxScript, bytes);
  // Null both when the read failed and when nothing is wrong, so the test below looks at the
  // status as well. A failed read is then explained by its error number.
  const char* problem = !read.status.ok()                        ? nullptr
                        : read.kind == files::FileKind::Directory ? "is a directory"
                        : read.kind == files::FileKind::Special
                            ? "is a device, a pipe or a socket, not a key script"
                        : read.too_large ? "is larger than a key script may be (64 MiB)"
                                         : nullptr;
  if (!read.status.ok() || problem) {
    err << "kiv: error: --keys-file " << files::shown(path) << " "
        << (problem ? problem : "cannot be read: " + std::string(std::strerror(read.status.error)))
        << "\n";
    return false;
  }
  std::string why;
  // A view into `bytes`, not a copy, so `bytes` has to stay alive and unchanged while the script
  // is parsed.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const auto more = parse_key_script(text, table, why);
  if (!more) {
    err << files::shown(path) << ": error: " << why << "\n";
    return false;
  }
  // Reached only once the whole script has parsed; on a failure `keys` is left as it was.
  keys.insert(keys.end(), more->begin(), more->end());
  return true;
}

}  // namespace

// Works in stages: check the request, prepare each program, attach the machines, run them, then
// report. Bad arguments end with kExitUsage and a program that cannot be prepared with
// kExitFailed, both before anything runs. After the run, a failure only clears `ok`, so the
// remaining reports and files are still produced.
int run_program(const RunRequest& r, std::ostream& out, std::ostream& err) {
  for (const std::string& source : {r.source, r.link})
    if (!source.empty() && std::filesystem::path(source).extension() != ".kiv" &&
        !is_calc_file(source)) {
      err << "kiv: error: kiv run takes a .kiv source or a calculator file (.85s, .82p, .83p, "
          << ".86p), not " << source << "\n";
      return kExitUsage;
    }
  if (!outputs_apart({{"--screen", r.screen}, {"--gif", r.gif}},
                     {{"the source", r.source}, {"--link", r.link}, {"--keys-file", r.keys_file}},
                     err))
    return kExitUsage;
  std::string why;
  const KeyTable keys = read_key_table(emu::key_file(r.target.emulator));
  auto key_codes = parse_keys(r.keys, keys, why);
  if (!key_codes) {
    err << "kiv: error: " << why << "\n";
    return kExitUsage;
  }
  if (!r.keys_file.empty() && !append_key_script(r.keys_file, keys, *key_codes, err))
    return kExitUsage;

  // Sized once and never grown, because the observers set by attach refer to its elements.
  std::vector<Calculator> calculators(r.link.empty() ? 1 : 2);
  calculators[0].source = r.source;
  if (!r.link.empty()) calculators[1].source = r.link;
  for (Calculator& c : calculators) {
    // A calculator file runs as the calculator gets it.
    if (is_calc_file(c.source)) {
      std::optional<as::Assembly> a = program_from_calc_file(r.target, c.source, why);
      if (!a) {
        err << "kiv: error: " << why << "\n";
        return kExitFailed;
      }
      c.program.assembly = std::move(*a);
      // There is no KIV source to map, but the program still carries a map object, as a compiled
      // one does.
      c.program.map = std::make_unique<SourceMap>("", std::vector<int>{});
      continue;
    }
    SourceJob job;
    job.source_path = c.source;
    job.target = r.target;
    job.inverted = r.inverted;
    job.optimise = r.optimise;
    job.werror = r.werror;
    job.description = std::filesystem::path(c.source).stem().string();
    job.include_path = emu::include_path(r.target.emulator);
    if (!description_fits(job, err)) return kExitUsage;
    std::optional<Prepared> p = prepare(job, err);
    if (!p) return kExitFailed;
    c.program = std::move(*p);
  }

  emu::RunOptions options;
  options.max_steps = r.max_steps;
  // The T-state limit is set out of reach, which leaves max_steps to bound the run.
  options.max_tstates = std::numeric_limits<uint64_t>::max();
  for (size_t i = 0; i < calculators.size(); ++i) {
    emu::RunOptions own = options;
    // The keys of the request go to the first calculator only, and so does ending when they run
    // out.
    if (i == 0) {
      own.keys = *key_codes;
      own.end_when_keys_run_out = r.until_keys;
    }
    // The second calculator of a link pair starts from a seed of its own.
    if (r.seed) own.seed = *r.seed + static_cast<uint32_t>(i);
    attach(calculators[i], r.target.emulator, own, r.trace, err);
  }

  emu::LinkCable cable;
  GifRecording recording;
  // A single calculator without a recording can run in one call. A recording has to look at the
  // machine after each step, and a pair has to take turns, so those two are stepped here.
  if (calculators.size() == 1 && r.gif.empty()) {
    calculators[0].machine->run();
  } else if (calculators.size() == 1) {
    emu::Machine& m = *calculators[0].machine;
    while (m.running()) {
      m.step();
      recording.after_step(m);
    }
  } else {
    emu::Machine& a = *calculators[0].machine;
    emu::Machine& b = *calculators[1].machine;
    // Both ends are connected before the first step, so neither program runs without the cable.
    a.connect(&cable, 0);
    b.connect(&cable, 1);
    // Keep the two clocks close together, as two calculators run side by side.
    while (a.running() || b.running()) {
      // The machine whose clock is behind steps next, and the first wins a tie: at 100 and 104
      // T-states `a` steps, and once it reaches 111 it is b's turn. When one has ended, the other
      // goes on alone.
      const bool a_next = a.running() && (!b.running() || a.tstates() <= b.tstates());
      (a_next ? a : b).step();
      // Only the first calculator is recorded, and only after its own steps, since the other's do
      // not change its screen.
      if (a_next && !r.gif.empty()) recording.after_step(a);
    }
  }

  const Calculator& first = calculators[0];
  show(first, out);
  bool ok = true;
  // dump() stands before `&& ok` so that each value is still printed after an earlier one was
  // refused.
  for (const Dump& d : r.dumps) ok = dump(first, d, out, err) && ok;
  if (r.text) draw_text(*first.machine, out);
  if (r.stats) print_stats(first, out);
  // The second calculator gets its transcript, text and statistics, but dumps and pictures are
  // taken from the first alone.
  if (calculators.size() > 1) {
    out << "--- " << calculators[1].source << " ---\n";
    show(calculators[1], out);
    if (r.text) draw_text(*calculators[1].machine, out);
    if (r.stats) print_stats(calculators[1], out);
  }
  if (!r.screen.empty()) {
    const emu::Machine& m = *first.machine;
    if (!write_screen_png(r.screen, m.profile().screen_width, emu::Display::kPixelRows, kPictureScale,
                          [&m](int x, int row) { return pixel(m, x, row); }, why)) {
      err << "kiv: error: " << why << "\n";
      ok = false;
    }
  }
  if (!r.gif.empty()) {
    // The recording is closed with the machine's final state before it is written.
    recording.finish(*first.machine);
    if (!recording.write(r.gif, why)) {
      err << "kiv: error: " << why << "\n";
      ok = false;
    }
  }
  // Faults come after the other reports, and each calculator is checked, so a linked pair can
  // report two.
  for (const Calculator& c : calculators)
    if (report_fault(c, err)) ok = false;
  return ok ? kExitOk : kExitFailed;
}

}  // namespace kiv::tool
