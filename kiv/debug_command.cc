/*
 * Turns the arguments of the debug command into a session on the emulator and drives it. `parse`
 * checks the arguments, then the keys, the command file and the program are made ready in that
 * order, so a mistake in the cheaper ones is told before the source is prepared. With --dap the
 * session is handed to `serve_dap`; otherwise a Debugger reads one line at a time. Its commands
 * that run the program go through one Stepper, which also holds the breakpoints, while those that
 * print read the machine as the last run left it.
 */
#include "debug_command.h"

#include <unistd.h>
#include <z80ex/z80ex_dasm.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

#include "cli.h"
#include "debug_dap.h"
#include "debug_session.h"
#include "debug_stepper.h"
#include "debug_values.h"
#include "test_png.h"

namespace kiv::tool {
namespace {

// `parse` returns one only when `source` is not empty and `target` is set, so the code after it
// dereferences `target` without a test.
struct DebugRequest {
  std::string source;
  std::optional<TargetInfo> target;
  std::string commands;  // a file, or empty: the terminal
  std::string keys;
  uint64_t max_steps = 10'000'000;  // for each command that runs the program
  bool inverted = false;
  bool dap = false;  // the Debug Adapter Protocol on standard input and output
};

// `digits` is the least width, filled up with zeros: hex(0x1A, 4) gives "001A". The buffer has
// room for seven digits and the end mark; callers ask for 2 or 4.
std::string hex(unsigned v, int digits) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%0*X", digits, v);
  return buf;
}

// Reads decimal digits, or hex digits after a `$`: "31" and "$1F" both give 31. A sign, a blank or
// any other character makes it no number, so a result is never negative.
std::optional<long> number(const std::string& s) {
  if (s.empty()) return std::nullopt;
  const bool is_hex = s[0] == '$';
  const std::string digits = is_hex ? s.substr(1) : s;
  if (digits.empty() ||
      digits.find_first_not_of(is_hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos ||
      digits.size() > 18)
    return std::nullopt;
  return std::stol(digits, nullptr, is_hex ? 16 : 10);
}

// Keeps references to the request, the program and the output stream, so all three must outlive
// it. Session comes before Stepper among the members because the Stepper is built on it.
class Debugger {
 public:
  Debugger(const DebugRequest& r, const Prepared& program, std::ostream& out)
      : request_(r), program_(program), session_(program, *r.target, options()), out_(out) {
    // The header's set-up runs first: the program stops at its first line.
    if (session_.line_starting() == 0)
      session_.run_until([&] { return session_.line_starting() != 0; }, r.max_steps);
    out_ << "kiv debug: " << r.source << " on " << r.target->name << "\n";
    show_stop("at");
  }

  // False once the user asked to quit.
  bool command(const std::string& line) {
    // The first word picks the command and the rest of the line, trimmed, is its argument, so
    // "break  12" passes "12". Blank lines and lines starting with # do nothing, which lets a
    // command file hold notes.
    std::istringstream words(line);
    std::string verb, arg;
    words >> verb;
    std::getline(words, arg);
    arg = trim(arg);
    if (verb.empty() || verb[0] == '#') return true;
    if (verb == "quit" || verb == "q") return false;
    if (verb == "break" || verb == "b") return breakpoint(arg), true;
    if (verb == "delete") return delete_breakpoint(arg), true;
    if (verb == "step" || verb == "s") return step(), true;
    if (verb == "next" || verb == "n") return next(), true;
    if (verb == "continue" || verb == "c") return go(), true;
    if (verb == "finish") return finish(), true;
    if (verb == "print" || verb == "p") return print(arg), true;
    if (verb == "watch") return watch(arg), true;
    if (verb == "regs") return regs(), true;
    if (verb == "mem") return mem(arg), true;
    if (verb == "disasm") return disasm(arg), true;
    if (verb == "keys") return keys(arg), true;
    if (verb == "screen") return screen(arg), true;
    if (verb == "bt" || verb == "backtrace") return backtrace(), true;
    if (verb == "where") return show_stop("at"), true;
    if (verb == "help") return help(), true;
    out_ << "unknown command " << verb << " (help lists them)\n";
    return true;
  }

 private:
  // Lifts the emulator's own limit on T-states for the whole session; what bounds a run here is
  // the step count given to each one. It reads no member, as it is called while the members are
  // still being built.
  emu::RunOptions options() const {
    emu::RunOptions o;
    o.max_tstates = std::numeric_limits<uint64_t>::max();
    return o;
  }

  // Strips blanks at both ends, and the carriage return a command file with CRLF line ends leaves:
  // " a b\r" gives "a b". The test for npos is needed because substr throws when it starts past
  // the end.
  static std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
  }

  emu::Machine& machine() { return session_.machine(); }

  std::string place(int line) const {
    return request_.source + ":" + std::to_string(line) + ": " + program_.map->kiv_text(line);
  }

  // Where the program stands, or how it ended.
  void show_stop(const std::string& how) {
    // The order of the tests matters: a program that returned is sorted out first, so whatever
    // else is not running is reported as a fault.
    emu::Machine& m = machine();
    if (m.returned()) {
      out_ << "the program returned\n";
    } else if (!m.running()) {
      out_ << "the program faulted: " << m.fault();
      if (session_.line()) out_ << " at " << request_.source << ":" << session_.line();
      out_ << "\n";
    } else if (session_.line()) {
      out_ << how << " " << place(session_.line()) << "\n";
    } else {
      out_ << how << " $" << hex(m.reg(regPC), 4) << ", outside the program's lines\n";
    }
  }

  bool stopped() {
    if (machine().running()) return false;
    out_ << "the program is not running\n";
    return true;
  }

  // Runs as the mode says; reports why it stopped and where.
  void run(Stepper::Mode mode) {
    // Each call gets the full step budget again, so after a budget stop the user can simply
    // continue. Budget prints its own line and then falls to the last branch with the plain stops;
    // an ended program goes there too, and show_stop tells how it ended.
    const Stepper::Stop stop = stepper_.run(mode, request_.max_steps);
    using R = Stepper::Stop::Reason;
    if (stop.reason == R::Budget) {
      out_ << "stopped after " << request_.max_steps << " steps";
      if (stop.waits_for_key) out_ << ": the program waits for a key (keys ...)";
      out_ << "\n";
    }
    if (stop.reason == R::Breakpoint)
      show_stop("breakpoint " + std::to_string(stop.breakpoint) + " at");
    else if (stop.reason == R::Watch)
      show_stop("watch " + stop.change + "\nat");
    else
      show_stop("at");
  }

  void breakpoint(const std::string& arg) {
    Stepper::Breakpoint b;
    std::vector<Stepper::Breakpoint>& breakpoints_ = stepper_.breakpoints();
    std::string where = arg;
    // Splits at the last colon, so a path may hold colons itself. The file part may be the path as
    // given or just the same file name: "x.kiv:12" fits a source given as "dir/x.kiv".
    if (const size_t colon = arg.rfind(':'); colon != std::string::npos) {
      if (arg.substr(0, colon) != request_.source &&
          std::filesystem::path(arg.substr(0, colon)).filename() !=
              std::filesystem::path(request_.source).filename()) {
        out_ << "break: the program's source is " << request_.source << "\n";
        return;
      }
      where = arg.substr(colon + 1);
    }
    // Only a decimal number is a line; one with `$` goes on to the label lookup below.
    if (std::optional<long> n = number(where); n && where[0] != '$') {
      const int line = session_.line_with_code(static_cast<int>(*n));
      // Compares the number as typed, not the int made from it: a number too large for an int
      // could be cut down to a line that exists.
      if (line == 0 || *n > program_.map->kiv_line_count()) {
        out_ << "break: no code at or after line " << *n << "\n";
        return;
      }
      // The breakpoint sits on the line that has code, which may be later than the one asked for.
      // Asking for 7 where the next code is at 9 stores 9, and the message names both.
      b.line = line;
      breakpoints_.push_back(b);
      out_ << "breakpoint " << breakpoints_.size() << " at " << place(line);
      if (line != *n) out_ << " (line " << *n << " makes no code)";
      out_ << "\n";
      return;
    }
    if (!session_.label_address(where, b.address)) {
      out_ << "break: no line number or label " << where << "\n";
      return;
    }
    // A label breakpoint keeps its line at 0 and goes by address. The KIV line is added to the
    // message only when the address belongs to one.
    b.label = where;
    breakpoints_.push_back(b);
    out_ << "breakpoint " << breakpoints_.size() << " at " << where;
    if (const int line = kiv_line_at(program_, b.address)) out_ << ", " << place(line);
    out_ << "\n";
  }

  void delete_breakpoint(const std::string& arg) {
    std::optional<long> n = number(arg);
    std::vector<Stepper::Breakpoint>& breakpoints_ = stepper_.breakpoints();
    // Numbers shown to the user count from 1 and the vector from 0, hence the - 1. The range is
    // tested before the slot is read.
    if (!n || *n < 1 || static_cast<size_t>(*n) > breakpoints_.size() ||
        breakpoints_[*n - 1].removed()) {
      out_ << "delete: no breakpoint " << arg << "\n";
      return;
    }
    // Empties the slot instead of erasing it, so the later breakpoints keep their numbers: after
    // "delete 1", breakpoint 2 is still 2 and the next new one is 3 if there were two.
    breakpoints_[*n - 1] = {};
    out_ << "deleted breakpoint " << *n << "\n";
  }

  void step() {
    if (!stopped()) run(Stepper::Mode::Step);
  }

  void next() {
    if (!stopped()) run(Stepper::Mode::Next);
  }

  void go() {
    if (!stopped()) run(Stepper::Mode::Continue);
  }

  void finish() {
    if (stopped()) return;
    // With no gosub frame open there is nothing to return from, so the run is refused before it
    // starts.
    if (session_.frames().empty()) {
      out_ << "finish: not inside a gosub\n";
      return;
    }
    run(Stepper::Mode::Finish);
  }

  void print(const std::string& form) {
    std::string why;
    // `locate` turns the form into a place in the machine's memory or says in `why` that it can't;
    // the value is then read from the machine as it stands now.
    std::optional<Place> p = locate(machine(), program_.compiled.variables, form, why);
    if (!p) {
      out_ << "print: " << why << "\n";
      return;
    }
    out_ << form << " = " << value_text(machine(), *p) << " (" << p->type << ")\n";
  }

  void watch(const std::string& form) {
    std::string why;
    std::optional<Place> p = locate(machine(), program_.compiled.variables, form, why);
    if (!p) {
      out_ << "watch: " << why << "\n";
      return;
    }
    // The place is worked out once, here, and handed over with the text the user typed.
    stepper_.watch(form, *p);
    out_ << "watching " << form << " = " << value_text(machine(), *p) << "\n";
  }

  void regs() {
    const emu::Machine& m = machine();
    const std::pair<const char*, Z80_REG_T> names[] = {
        {"AF", regAF}, {"BC", regBC}, {"DE", regDE}, {"HL", regHL},
        {"IX", regIX}, {"IY", regIY}, {"SP", regSP}, {"PC", regPC}};
    for (size_t i = 0; i < std::size(names); ++i)
      out_ << (i ? " " : "") << names[i].first << "=" << hex(m.reg(names[i].second), 4);
    out_ << "\n";
  }

  // An address: a number, a variable or a label.
  std::optional<uint16_t> address(const std::string& s) {
    // A number is cut to 16 bits, so 65537 means address 1. For a name, `var_` plus the name is
    // tried before the bare name, so a variable wins over a label spelled the same. A failure is
    // reported here, and callers just return.
    if (std::optional<long> n = number(s)) return static_cast<uint16_t>(*n);
    uint16_t at = 0;
    if (machine().address_of("var_" + s, at) || machine().address_of(s, at)) return at;
    out_ << "no address " << s << " (a number, $ and hex digits, a variable or a label)\n";
    return std::nullopt;
  }

  void mem(const std::string& arg) {
    std::istringstream in(arg);
    // When the count is left out the second read fails and leaves the default of 16 in place.
    std::string where, count = "16";
    in >> where >> count;
    std::optional<uint16_t> at = address(where);
    std::optional<long> n = number(count);
    if (!at) return;
    if (!n || *n < 1 || *n > 4096) {
      out_ << "mem: a count from 1 to 4096, not " << count << "\n";
      return;
    }
    // Prints rows of 16 bytes, the last one as short as the count makes it: 20 bytes give a row of
    // 16 and one of 4. The casts wrap addresses, so a dump from $FFF8 goes on at $0000 after
    // $FFFF.
    for (long i = 0; i < *n; i += 16) {
      out_ << "$" << hex(static_cast<uint16_t>(*at + i), 4) << ":";
      for (long j = i; j < *n && j < i + 16; ++j)
        out_ << " " << hex(machine().read(static_cast<uint16_t>(*at + j)), 2);
      out_ << "\n";
    }
  }

  // The disassembler library takes a plain function and a user pointer, so this is static and gets
  // the machine through the pointer.
  static Z80EX_BYTE read_byte(Z80EX_WORD addr, void* machine) {
    return static_cast<emu::Machine*>(machine)->read(addr);
  }

  void disasm(const std::string& arg) {
    std::istringstream in(arg);
    std::string where, count = "8";
    in >> where >> count;
    // Without an address the listing starts at the program counter. The count is of instructions,
    // not bytes.
    std::optional<uint16_t> at = where.empty() ? machine().reg(regPC) : address(where);
    std::optional<long> n = number(count);
    if (!at) return;
    if (!n || *n < 1 || *n > 256) {
      out_ << "disasm: a count from 1 to 256, not " << count << "\n";
      return;
    }
    uint16_t pc = *at;
    for (long i = 0; i < *n; ++i) {
      char text[64];
      int t1 = 0, t2 = 0;
      const int length = z80ex_dasm(text, sizeof text, 0, &t1, &t2, read_byte, pc, &machine());
      // The arrow marks the instruction the program counter is on.
      out_ << (pc == machine().reg(regPC) ? "=> " : "   ") << "$" << hex(pc, 4) << "  ";
      std::string bytes;
      for (int b = 0; b < length; ++b) bytes += hex(machine().read(static_cast<uint16_t>(pc + b)), 2) + " ";
      // Each byte takes three characters, so a four-byte instruction fills 12 and gets one space,
      // and a one-byte instruction gets ten. That lines up the mnemonics; a longer run of bytes
      // still gets one space.
      out_ << bytes << std::string(bytes.size() < 13 ? 13 - bytes.size() : 1, ' ') << text << "\n";
      pc = static_cast<uint16_t>(pc + length);
    }
  }

  void keys(const std::string& arg) {
    std::string list;
    // `parse_keys` is given a list with commas, while here the keys may be typed with blanks.
    // Blanks become commas, then leading and repeated commas are dropped: "K_UP  K_ENTER" becomes
    // "K_UP,,K_ENTER" and then "K_UP,K_ENTER".
    for (char c : arg) list += c == ' ' ? ',' : c;
    std::string why, joined;
    for (char c : list)
      if (!(c == ',' && (joined.empty() || joined.back() == ','))) joined += c;
    auto codes = parse_keys(joined, emulator_keys(*request_.target), why);
    if (!codes || codes->empty()) {
      out_ << "keys: " << (codes ? "no key given" : why) << "\n";
      return;
    }
    // Only queues the keys; the program can take them once a later command runs it.
    session_.press(*codes);
    out_ << codes->size() << (codes->size() == 1 ? " key" : " keys") << " queued\n";
  }

  void screen(const std::string& arg) {
    const emu::Machine& m = machine();
    const Screen s = screen_of(m);
    if (!arg.empty()) {
      std::string why;
      if (write_screen(arg, s, why))
        out_ << "the screen is in " << arg << "\n";
      else
        out_ << "screen: " << why << "\n";
      return;
    }
    const int columns = m.profile().text_columns;
    out_ << "+" << std::string(columns, '-') << "+\n";
    for (int row = 0; row < 8; ++row) out_ << "|" << m.display().line(row) << "|\n";
    out_ << "+" << std::string(columns, '-') << "+\n";
    // The pixels are drawn below the text only when at least one is lit, so a program that uses
    // text alone doesn't print an empty picture.
    bool any = false;
    for (uint8_t p : s.pixels) any = any || p;
    if (!any) return;
    for (int row = 0; row < s.height; ++row) {
      std::string line;
      for (int x = 0; x < s.width; ++x) line += s.on(x, row) ? '#' : '.';
      out_ << line << "\n";
    }
  }

  void backtrace() {
    const std::vector<Frame>& frames = session_.frames();
    int line = session_.line();
    for (size_t i = frames.size() + 1; i-- > 0;) {
      out_ << "#" << frames.size() - i << " " << request_.source << ":" << line;
      if (i > 0) {
        out_ << " in " << label_of(frames[i - 1].target);
        line = frames[i - 1].caller_line;
      }
      out_ << "\n";
    }
  }

  std::string label_of(uint16_t address) const {
    const std::string label = session_.label_at(address);
    return label.empty() ? "$" + hex(address, 4) : label;
  }

  void help() {
    out_ << "break FILE:LINE | LINE | LABEL, delete N, step, next, continue, finish,\n"
            "print VAR (x, s, a, a[3], m{1,2}), watch VAR, regs, mem ADDR [N], disasm [ADDR [N]],\n"
            "keys K_UP K_ENTER ..., screen [FILE.png], bt, where, quit\n";
  }

  const DebugRequest& request_;
  const Prepared& program_;
  Session session_;
  std::ostream& out_;
  Stepper stepper_{session_};
};

std::optional<DebugRequest> parse(std::span<const std::string> args, std::ostream& err) {
  DebugRequest r;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool has_value = i + 1 < args.size();
    auto fail = [&](const std::string& why) {
      usage_error(why, err);
      return std::nullopt;
    };
    if (a == "--target" || a == "--commands" || a == "--keys" || a == "--max-steps") {
      // The next argument is taken as the value whatever it looks like, even when it starts with a
      // dash.
      if (!has_value) return fail(a + " needs a value");
      const std::string& v = args[++i];
      if (a == "--target") {
        r.target = find_target(v);
        if (!r.target) return fail("unknown target " + v + " (targets: " + std::string(target_names()) + ")");
      } else if (a == "--commands") {
        r.commands = v;
      } else if (a == "--keys") {
        r.keys = v;
      } else {
        std::optional<long> n = number(v);
        // `number` would take hex after a `$`, so that form is turned away here.
        if (!n || *n <= 0 || v[0] == '$') return fail("--max-steps takes a positive number, not " + v);
        r.max_steps = static_cast<uint64_t>(*n);
      }
    } else if (a == "--inverted") {
      r.inverted = true;
    } else if (a == "--dap") {
      r.dap = true;
    } else if (!a.empty() && a[0] == '-') {
      return fail("unknown option " + a + " for kiv debug");
    } else if (!r.source.empty()) {
      return fail("more than one source file: " + r.source + ", " + a);
    } else {
      r.source = a;
    }
  }
  if (r.source.empty()) {
    usage_error("no source file given", err);
    return std::nullopt;
  }
  if (!r.target) {
    usage_error("no --target given (targets: " + std::string(target_names()) + ")", err);
    return std::nullopt;
  }
  return r;
}

}  // namespace

int debug_command(std::span<const std::string> args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
  std::optional<DebugRequest> r = parse(args, err);
  if (!r) return kExitUsage;
  std::string why;
  // The keys are parsed here just to find mistakes early in the text mode, where the `keys`
  // command parses them again; the DAP mode presses this result.
  auto keys = parse_keys(r->keys, emulator_keys(*r->target), why);
  if (!keys) return usage_error(why, err);
  std::ifstream file;
  if (!r->commands.empty()) {
    file.open(r->commands);
    if (!file) {
      err << r->commands << ": error: cannot read the commands\n";
      return kExitFailed;
    }
  }
  std::optional<Prepared> program = prepare_for_emulator(r->source, *r->target, r->inverted, err);
  if (!program) return kExitFailed;
  if (r->dap) {
    emu::RunOptions options;
    options.max_tstates = std::numeric_limits<uint64_t>::max();
    Session session(*program, *r->target, options);
    // Runs the header's set-up as the Debugger's constructor does, so both modes begin at the
    // first KIV line, and the keys are queued only after that.
    if (session.line_starting() == 0)
      session.run_until([&] { return session.line_starting() != 0; }, r->max_steps);
    session.press(*keys);
    return serve_dap(session, r->source, r->max_steps, file.is_open() ? file : in, out);
  }
  Debugger debugger(*r, *program, out);
  if (!keys->empty()) debugger.command("keys " + r->keys);
  std::istream& commands = r->commands.empty() ? in : file;
  // isatty speaks of descriptor 0 alone, so it counts only when `in` really is std::cin and no
  // command file is used.
  const bool terminal = r->commands.empty() && &in == &std::cin && isatty(STDIN_FILENO);
  for (std::string line;;) {
    if (terminal) out << "(kiv) " << std::flush;
    if (!std::getline(commands, line)) break;
    // Input from a file or pipe isn't echoed by a terminal, so each command is written after its
    // prompt and the output reads like a typed session.
    if (!terminal) out << "(kiv) " << line << "\n";
    if (!debugger.command(line)) break;
  }
  return kExitOk;
}

}  // namespace kiv::tool
