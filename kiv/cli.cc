/*
 * Reads the kiv command line and starts the command it names. For build and run, kiv_main hands
 * one Args cursor to parse_build or parse_run, which fill a request for run_build or run_program;
 * the other commands get the raw arguments after their name. Args also remembers whether "--" has
 * been seen, so the order of the tests in the parsers matters. A parser that fails has already
 * written its error, and the caller adds just the exit code.
 */
#include "cli.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ostream>

#include <iostream>

#include "debug_command.h"
#include "play_command.h"
#include "shown.h"
#include "test_run.h"
#include "toolchain.h"

namespace kiv::tool {
namespace {

using files::shown;

// Goes to the output for --help and to the error stream when no command is given. Options are
// listed here by hand, so a change in parse_build or parse_run needs one here too.
constexpr const char* kUsage =
    "usage: kiv build <source.kiv> --target T [-o FILE] [-I DIR]... [--name NAME]\n"
    "                 [--inverted] [--description TEXT] [--emulator] [--werror] [-O]\n"
    "                 [--sizes]\n"
    "       kiv run <source.kiv> --target T [--keys K_UP,K_ENTER,...] [--keys-file FILE]\n"
    "                 [--until-keys] [--screen FILE.png] [--gif FILE.gif] [--text]\n"
    "                 [--dump NAME[i]|NAME{r,c}[:w|:s]]... [--max-steps N]\n"
    "                 [--link OTHER.kiv] [--trace] [--inverted] [--werror] [-O]\n"
    "                 [--stats] [--seed N]\n"
    "       kiv test FILE.kivt... [--junit FILE.xml] [--pictures DIR]\n"
    "       kiv debug <source.kiv> --target T [--commands FILE] [--keys LIST]\n"
    "                 [--max-steps N] [--inverted] [--dap]\n"
    "       kiv play <source.kiv> --target T [--tty] [--events FILE] [--inverted]\n"
    "       kiv play --target T --list-keys\n"
    "       kiv --help | --version\n"
    "       (-- ends the options: kiv build -- -game.kiv ...)\n"
    "\n"
    "targets: ti85 (ZShell), ti82-oshell, ti82-ash, ti83, ti86\n"
    "\n"
    "build  compiles, assembles with GNU as for Z80 and writes the calculator file\n"
    "       (.85s, .82p, .83p, .86p) and the .asm beside it\n"
    "  -o FILE            the calculator file (default: the source's name and the\n"
    "                     target's extension, beside the source)\n"
    "  -I DIR             a directory holding the include file (several allowed;\n"
    "                     searched in order, then the source's directory)\n"
    "  --name NAME        the variable name on the calculator (default: the source's name)\n"
    "  --inverted         the inverted letter case mode\n"
    "  --description TEXT the title line of ZShell and OShell-82 programs\n"
    "  -O                 optimise: smaller and faster code (build and run)\n"
    "  --sizes            prints each source line's bytes and T-states, then the ten\n"
    "                     heaviest lines\n"
    "  --emulator         ti82-oshell, ti82-ash: build against the emulator's\n"
    "                     stand-in include files; the file then runs only on the\n"
    "                     emulator (ti85, ti83, ti86 need it no longer)\n"
    "  --werror           a compiler warning fails the build (build and run)\n"
    "run    compiles and runs the program on the emulator\n"
    "  --keys LIST        what the key scans return, in order (names or numbers);\n"
    "                     several --keys follow one another\n"
    "  --keys-file FILE   more keys, after those of --keys: one name or number a\n"
    "                     line, # starts a comment\n"
    "  --until-keys       the key scan after the last key ends the run, as a success\n"
    "  --screen FILE.png  writes the screen as a picture at 4x scale\n"
    "  --gif FILE.gif     records the run: the screen at the end of each interrupt\n"
    "                     period (20000 T-states) when it changed, at 4x scale\n"
    "  --text             draws the screen as text\n"
    "  --dump NAME[:w|:s] prints a variable: a byte, a word (:w) or a string (:s);\n"
    "                     NAME[i] an array's element, NAME{r,c} a matrix's, as declared\n"
    "  --max-steps N      the step budget (default 10000000)\n"
    "  --link OTHER.kiv   runs OTHER.kiv on a second calculator joined by the cable\n"
    "  --stats            prints the steps, the program's own T-states, the calls into\n"
    "                     the system routines (their cost is the emulator's estimate,\n"
    "                     counted apart) and the program's bytes\n"
    "  --trace            prints each source line as execution first reaches it\n"
    "  --seed N           starts the refresh register R and the timer interrupts\n"
    "                     from N, so that a run with random numbers repeats\n"
    "test   runs the tests of .kivt files on the emulator: a line per test, a summary\n"
    "  --junit FILE.xml   also writes a JUnit report\n"
    "  --pictures DIR     where a failed screen check writes its pictures (default .)\n"
    "debug  steps through the program by KIV line (help lists the commands)\n"
    "  --commands FILE    reads the commands from FILE instead of the terminal\n"
    "  --keys LIST        keys the key scans return first\n"
    "  --max-steps N      the steps a command may run (default 10000000)\n"
    "  --dap              serves the Debug Adapter Protocol on standard input and output\n"
    "play   plays the program in a window at 4x, the calculator's keys on the keyboard\n"
    "  --tty              in the terminal instead, the screen in block characters\n"
    "  --events FILE      reads keys and waits from FILE instead of a keyboard\n"
    "  --list-keys        lists the computer's key for each of the target's keys\n";

// The commands that read their own arguments.
struct Command {
  std::string_view name;
  int (*main)(std::span<const std::string> args, std::ostream& out, std::ostream& err);
};
// Build and run are absent because kiv_main tests for them first and parses them in this file. A
// command added here is found by its name, but the usage text and the unknown command messages
// list the names by hand.
constexpr Command kCommands[] = {
    {"test", test_command},
    {"debug", [](std::span<const std::string> args, std::ostream& out, std::ostream& err) {
       // debug_command also wants an input stream; a lambda without captures supplies std::cin and
       // still converts to the plain function pointer.
       return debug_command(args, std::cin, out, err);
     }},
    {"play", play_command},
};

// Walks the arguments; each option takes its value from the next one.
class Args {
 public:
  // Holds a view and a reference, so the arguments and the stream must outlive this object.
  Args(std::span<const std::string> args, std::ostream& err) : args_(args), err_(err) {}
  bool more() const { return i_ < args_.size(); }
  // Has no bounds check: call more() first.
  const std::string& next() { return args_[i_++]; }
  // After "--" every argument is a file name, even one that begins with "-".
  bool options_ended() const { return options_ended_; }
  // Swallows the first "--" alone. A second one returns false and is then taken as a file name,
  // like whatever else follows.
  bool end_of_options(const std::string& arg) {
    if (options_ended_ || arg != "--") return false;
    options_ended_ = true;
    return true;
  }
  // Takes the next argument as it stands, even one beginning with a dash: -o -x names the output
  // -x. With no argument left, `into` keeps its old value.
  bool value(const std::string& option, std::string& into) {
    if (!more()) return fail(option + " needs a value");
    into = next();
    return true;
  }
  // Returns false so that a bool helper can end with return a.fail(...); the parsers that return
  // an optional call it and then return nullopt.
  bool fail(const std::string& why) {
    err_ << "kiv: error: " << why << "\n(kiv --help shows the usage)\n";
    return false;
  }

 private:
  std::span<const std::string> args_;
  size_t i_ = 0;
  std::ostream& err_;
  bool options_ended_ = false;
};

bool target_option(Args& a, std::optional<TargetInfo>& target) {
  std::string name;
  if (!a.value("--target", name)) return false;
  // A repeated --target replaces the earlier one. An unknown name leaves `target` empty.
  target = find_target(name);
  if (!target) return a.fail("unknown target " + name + " (targets: " + std::string(target_names()) + ")");
  return true;
}

// Runs after the loop, since source and options may come in any order. An empty string given as
// the source counts as none.
bool source_and_target(Args& a, const std::string& source, const std::optional<TargetInfo>& target) {
  if (source.empty()) return a.fail("no source file given");
  if (!target) return a.fail("no --target given (targets: " + std::string(target_names()) + ")");
  return true;
}

// An argument no option took: the one source file, or a mistake.
bool take_source(Args& a, const std::string& arg, std::string_view command, std::string& source) {
  // The empty test guards arg[0]. A lone "-" is refused as an option too; after "--" the same text
  // would be a file name.
  if (!a.options_ended() && !arg.empty() && arg[0] == '-') {
    a.fail("unknown option " + arg + " for kiv " + std::string(command));
    return false;
  }
  if (!source.empty()) {
    a.fail("more than one source file: " + source + ", " + arg);
    return false;
  }
  source = arg;
  return true;
}

// Repeated --keys options append, in order; an empty one is a mistake.
bool keys_option(Args& a, std::string& keys) {
  std::string more;
  if (!a.value("--keys", more)) return false;
  // An empty value would leave a dangling comma in the joined list. --keys K_UP --keys K_ENTER
  // becomes K_UP,K_ENTER.
  if (more.empty()) return a.fail("--keys needs at least one key");
  keys += (keys.empty() ? "" : ",") + more;
  return true;
}

bool max_steps_option(Args& a, const std::string& v, uint64_t& steps) {
  // strtoull by itself would accept signs and leading blanks and turn -1 into a huge number, so
  // the text must be digits throughout.
  const bool digits = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
  // strtoull sets errno on overflow but does not clear it, so an old ERANGE would be read as a
  // failure.
  errno = 0;
  char* end = nullptr;
  steps = digits ? std::strtoull(v.c_str(), &end, 10) : 0;
  if (errno == ERANGE) return a.fail("--max-steps " + v + " is out of range (at most " +
                                     std::to_string(UINT64_MAX) + ")");
  // Text that is not digits was turned into 0 above, so this one test refuses both it and a plain
  // 0.
  if (steps == 0) return a.fail("--max-steps takes a positive number, not " + shown(v));
  return true;
}

std::optional<BuildRequest> parse_build(Args& a) {
  BuildRequest r;
  std::optional<TargetInfo> target;
  while (a.more()) {
    const std::string arg = a.next();
    std::string v;
    // "--" is looked for first and the ended state second, ahead of the option names; otherwise -O
    // after "--" would switch on optimising instead of naming a file.
    if (a.end_of_options(arg)) {
      continue;
    } else if (a.options_ended()) {
      if (!take_source(a, arg, "build", r.source)) return std::nullopt;
    } else if (arg == "--target") {
      if (!target_option(a, target)) return std::nullopt;
    } else if (arg == "-o") {
      if (!a.value(arg, r.output)) return std::nullopt;
    } else if (arg == "-I") {
      if (!a.value(arg, v)) return std::nullopt;
      // Directories pile up in the order given, which is the order of search; a repeated -o or
      // --name keeps the last value.
      r.include_dirs.push_back(v);
    } else if (arg.rfind("-I", 0) == 0 && arg.size() > 2) {
      // The joined form: -Iinc adds inc. A bare -I was caught above.
      r.include_dirs.push_back(arg.substr(2));
    } else if (arg == "--name") {
      if (!a.value(arg, r.name)) return std::nullopt;
    } else if (arg == "--description") {
      if (!a.value(arg, v)) return std::nullopt;
      r.description = v;
    } else if (arg == "--inverted") {
      r.inverted = true;
    } else if (arg == "-O") {
      r.optimise = true;
    } else if (arg == "--sizes") {
      r.sizes = true;
    } else if (arg == "--emulator") {
      r.emulator = true;
    } else if (arg == "--werror") {
      r.werror = true;
    } else if (!take_source(a, arg, "build", r.source)) {
      return std::nullopt;
    }
  }
  if (!source_and_target(a, r.source, target)) return std::nullopt;
  r.target = *target;
  return r;
}

// Splits at the first colon: score:w gives the name score and kind 'w', and score alone gives kind
// 0. Brackets stay in the name, so grid{1,2}:w gives grid{1,2}. An empty name, as in :w, yields
// nothing.
std::optional<Dump> parse_dump(const std::string& v) {
  Dump d{v, 0};
  if (size_t colon = v.find(':'); colon != std::string::npos) {
    const std::string kind = v.substr(colon + 1);
    // Comparing the whole rest refuses score:, score:ww and a:b:w, not just unknown letters.
    if (kind != "w" && kind != "s") return std::nullopt;
    d = {v.substr(0, colon), kind[0]};
  }
  if (d.name.empty()) return std::nullopt;
  return d;
}

// Tests the arguments in the same order as parse_build. Repeated --keys and --dump add up, while a
// repeated --screen or --gif replaces the first.
std::optional<RunRequest> parse_run(Args& a) {
  RunRequest r;
  std::optional<TargetInfo> target;
  while (a.more()) {
    const std::string arg = a.next();
    std::string v;
    if (a.end_of_options(arg)) {
      continue;
    } else if (a.options_ended()) {
      if (!take_source(a, arg, "run", r.source)) return std::nullopt;
    } else if (arg == "--target") {
      if (!target_option(a, target)) return std::nullopt;
    } else if (arg == "--keys") {
      if (!keys_option(a, r.keys)) return std::nullopt;
    } else if (arg == "--keys-file") {
      // Unlike --keys, key files are not joined, so a second one is refused rather than silently
      // replacing the first.
      if (!r.keys_file.empty()) {
        a.fail("--keys-file given twice; join the scripts into one file");
        return std::nullopt;
      }
      if (!a.value(arg, r.keys_file)) return std::nullopt;
    } else if (arg == "--until-keys") {
      r.until_keys = true;
    } else if (arg == "--screen") {
      if (!a.value(arg, r.screen)) return std::nullopt;
    } else if (arg == "--gif") {
      if (!a.value(arg, r.gif)) return std::nullopt;
    } else if (arg == "--text") {
      r.text = true;
    } else if (arg == "--dump") {
      if (!a.value(arg, v)) return std::nullopt;
      auto d = parse_dump(v);
      if (!d) {
        a.fail("--dump takes NAME, NAME[i] or NAME{r,c}, then :w or :s if need be, not " + v);
        return std::nullopt;
      }
      r.dumps.push_back(*d);
    } else if (arg == "--max-steps") {
      // The || leaves max_steps_option uncalled when the value is absent, so one error is written,
      // not two.
      if (!a.value(arg, v) || !max_steps_option(a, v, r.max_steps)) return std::nullopt;
    } else if (arg == "--link") {
      if (!a.value(arg, r.link)) return std::nullopt;
    } else if (arg == "--trace") {
      r.trace = true;
    } else if (arg == "--stats") {
      r.stats = true;
    } else if (arg == "-O") {
      r.optimise = true;
    } else if (arg == "--werror") {
      r.werror = true;
    } else if (arg == "--seed") {
      if (!a.value(arg, v)) return std::nullopt;
      char* end = nullptr;
      const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
      // An empty string is tested apart, since strtoull stops at once on its terminator and gives
      // 0. The minus test matters because strtoull wraps: -18446744073709551615 would come out as
      // 1. Overflow needs no errno here, as the result is then the largest value and fails the
      // range test.
      if (v.empty() || *end != '\0' || v[0] == '-' || n > 0xFFFFFFFFull) {
        a.fail("--seed takes a number from 0 to 4294967295, not " + v);
        return std::nullopt;
      }
      r.seed = static_cast<uint32_t>(n);
    } else if (arg == "--inverted") {
      r.inverted = true;
    } else if (!take_source(a, arg, "run", r.source)) {
      return std::nullopt;
    }
  }
  if (!source_and_target(a, r.source, target)) return std::nullopt;
  r.target = *target;
  return r;
}

}  // namespace

// The same words as Args::fail, for callers that have no Args, but returning the exit code; change
// both together.
int usage_error(const std::string& why, std::ostream& err) {
  err << "kiv: error: " << why << "\n(kiv --help shows the usage)\n";
  return kExitUsage;
}

int kiv_main(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  Args a(args, err);
  if (!a.more()) {
    err << kUsage;
    return kExitUsage;
  }
  const std::string command = a.next();
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage;
    return kExitOk;
  }
  if (command == "--version") {
    toolchain::print_version(out, "kiv");
    return kExitOk;
  }
  // Looks through the raw arguments before any parser runs, so kiv build --bad -h prints the help
  // and no error. It serves the commands that read their own arguments as well.
  for (const std::string& arg : args) {
    if (arg == "--") break;  // a file named -h after it is a file
    if (arg == "--help" || arg == "-h") {
      out << kUsage;
      return kExitOk;
    }
  }
  if (command == "build") {
    auto r = parse_build(a);
    return r ? run_build(*r, out, err) : kExitUsage;
  }
  if (command == "run") {
    auto r = parse_run(a);
    return r ? run_program(*r, out, err) : kExitUsage;
  }
  // Drops the command's name and passes the rest unparsed; `a` has taken nothing but that name.
  for (const Command& c : kCommands)
    if (command == c.name) return c.main(args.subspan(1), out, err);
  // The empty test guards command[0]; kiv "" is then reported as an unknown command.
  if (!command.empty() && command[0] == '-')
    a.fail("unknown option " + command + " (kiv build, run, test, debug or play)");
  else
    a.fail("unknown command " + command + " (kiv build, run, test, debug or play)");
  return kExitUsage;
}

}  // namespace kiv::tool
