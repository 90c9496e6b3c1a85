#include "driver.h"

#include <cerrno>
#include <memory>
#include <ostream>

#include "compile.h"
#include "description.h"
#include "line_reader.h"
#include "replacement.h"
#include "state.h"
#include "toolchain.h"

namespace kiv {

namespace {

constexpr const char* kProductLine = "                         KIV - Tessaline";
constexpr const char* kCreditLine = "                             by the KIV tool chain developers";
constexpr const char* kHelpLine = "                         For help, read documentation.";
constexpr const char* kCompilingLine = "                                 Compiling....";
constexpr const char* kOptimizingLine = "                                 Optimizing...";

// Options stand before the source name only, so that the case-mode argument
// and the description words after it keep their meaning whatever they say.
struct Options {
  bool help = false;
  bool version = false;
  bool werror = false;
  bool optimise = false;
  std::string unknown;            // a "--word" that is no option
  std::vector<std::string> args;  // the source name and what follows it
};

Options parse_options(const std::vector<std::string>& args) {
  Options o;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--werror")
      o.werror = true;
    else if (a == "-O")
      o.optimise = true;
    else if (a == "--") {
      ++i;
      break;
    } else if (toolchain::is_long_option(a)) {
      o.unknown = a;
      return o;
    } else
      break;
  }
  o.args.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  return o;
}

void print_usage(const Profile& p, std::ostream& out) {
  out << "Usage: " << p.program << " [options] <source>[.kiv] [1] [description words]\n"
      << "Compiles <source>.kiv into Z80 assembly <source>.asm for "
      << p.machine << ".\n"
      << "  1             as second argument: statements begin with anything but a small letter\n";
  if (p.description_line)
    out << "  description   the words from the third argument on name the program in its header\n";
  out << "Options (before the source name; a source named like an option is written ./-h):\n"
      << "  -O            optimise: smaller and faster code (docs/optimiser.md)\n"
      << "  --werror      exit with status 1 when the source has errors or warnings\n"
      << "  -h, --help    show this text and exit\n"
      << "  --version     show the version and exit\n";
}

// Stops short of the version line, because help and compile runs print different ones.
void print_banner_top(std::ostream& console) {
  console << '\n' << kProductLine << '\n' << kCreditLine << '\n';
}

// Lines go to the output file with an LF each.
class ReplacementSink : public Sink {
 public:
  explicit ReplacementSink(files::Replacement& r) : r_(r) {}
  void line(std::string_view text) override { r_.write_line(text); }

 private:
  files::Replacement& r_;
};

struct Outcome {
  int file_error = 0;  // the exit code of a failed file operation, 0 if none
  int complaints = 0;  // source errors and warnings
};

constexpr int kExitUsage = 2;

// The .asm must not be the source under another name (a link): writing it
// would destroy the source.
bool output_is_source(files::FileStore& files, const std::string& asm_name,
                      const std::string& source_name, std::ostream& console) {
  if (!files.same_file(asm_name, source_name)) return false;
  console << asm_name << ": error: the output is the source " << source_name
          << " under another name; nothing written\n";
  return true;
}

// The description goes into the header's .db line: one that would not fit
// there is refused before anything is written.
bool description_refused(const Profile& profile, const std::string& desc, std::ostream& console) {
  const std::string why = description_problem(profile, desc);
  if (why.empty()) return false;
  console << "error: " << why << "; nothing written\n";
  console.flush();
  return true;
}

// A line past the bound stops the compile; the old .asm stays.
Outcome line_too_long(const std::string& source_name, int number, std::ostream& console) {
  console << source_name << ':' << number << ": error: the line is longer than "
          << files::kMaxLineBytes << " bytes, the most a source line may hold; nothing written\n";
  return Outcome{EFBIG, 0};
}

// Compiles <base>.kiv into <base>.asm. The old <base>.asm stays as it was
// until the new one is complete; any failure leaves it so and is reported
// on the console.
Outcome compile_files(const Profile& profile, const std::string& base, const std::string& desc,
                      bool inverted, bool optimise, std::ostream& console, std::ostream& diagnostics,
                      files::FileStore& files) {
  const std::string source_name = base + ".kiv";
  const std::string asm_name = base + ".asm";
  auto failed = [&](const files::IoStatus& s, const std::string& path) {
    return Outcome{files::report_runtime_error(console, s, path), 0};
  };

  if (output_is_source(files, asm_name, source_name, console)) return Outcome{kExitUsage, 0};
  std::unique_ptr<files::InputFile> source;
  if (files::IoStatus s = files.open_read(source_name, source); !s.ok()) return failed(s, source_name);
  files::Replacement out(files, asm_name);
  if (files::IoStatus s = out.open(); !s.ok()) return failed(s, out.failed_path());

  ReplacementSink sink(out);
  Compilation c(profile, sink, console, &diagnostics);
  if (optimise) c.optimise();
  c.st.source_name = source_name;
  c.header(desc);
  if (inverted) c.st.case_mode = CaseMode::Inverted;

  files::LineReader reader(*source);
  std::string_view line;
  while (out.ok() && reader.next(line)) c.line(line);
  if (reader.too_long()) return line_too_long(source_name, c.st.line_number + 1, console);
  if (!reader.status().ok()) return failed(reader.status(), source_name);
  if (!out.ok()) return failed(out.status(), out.failed_path());
  c.finish();
  console << kOptimizingLine << '\n';
  if (files::IoStatus s = out.commit(); !s.ok()) return failed(s, out.failed_path());
  return Outcome{0, c.st.error_count + c.st.warning_count};
}

}  // namespace

// Cuts four characters, not the text after the dot: "my.prog.kiv" gives "my.prog", but "pro.g"
// gives "p".
std::string base_name(const std::string& argument) {
  // Only the file-name part can carry the extension: "../src/game" has none.
  const std::size_t slash = argument.rfind('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  if (argument.find('.', name_start) == std::string::npos) return argument;
  const std::size_t name_length = argument.size() - name_start;
  // For "a.b" the subtraction below would wrap (3 - 4) and return the whole name. The directory
  // part is kept, so "dir/a.b" gives "dir/", which run_compiler answers with help.
  if (name_length <= 4) return argument.substr(0, name_start);  // nothing left of the name
  return argument.substr(0, argument.size() - 4);
}

// With one argument the source name serves as typed, extension included; with two, the case-mode
// argument does.
std::string description(const std::vector<std::string>& args) {
  if (args.empty()) return std::string();
  if (args.size() < 3) return args.back();
  std::string d;
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (i > 2) d += ' ';
    d += args[i];
  }
  return d;
}

int run_compiler(const Profile& profile, const std::vector<std::string>& all_args,
                 std::ostream& console, std::ostream& diagnostics, files::FileStore& files) {
  const Options options = parse_options(all_args);
  if (!options.unknown.empty()) {
    toolchain::refuse_option(diagnostics, profile.program, options.unknown);
    return toolchain::kExitUsage;
  }
  if (options.help || options.version) {
    if (options.help) print_usage(profile, console);
    if (options.version) toolchain::print_version(console, profile.program);
    console.flush();
    return 0;
  }
  const std::vector<std::string>& args = options.args;
  const std::string base = base_name(args.empty() ? std::string() : args[0]);
  console << base << '\n';
  const std::size_t name_start = base.rfind('/') == std::string::npos ? 0 : base.rfind('/') + 1;
  if (base.size() == name_start || base.find('?') != std::string::npos) {
    print_banner_top(console);
    console << profile.help_version_line << '\n' << kHelpLine << "\n\n";
    console.flush();
    return 0;
  }
  print_banner_top(console);
  console << profile.version_line << "\n\n" << kCompilingLine << '\n';
  if (description_refused(profile, description(args), console)) return kExitUsage;
  const Outcome outcome = compile_files(profile, base, description(args),
                                        args.size() >= 2 && args[1] == "1", options.optimise,
                                        console, diagnostics,
                                        files);
  if (outcome.file_error != 0) {
    console.flush();
    return outcome.file_error;
  }
  console << '\n' << "done." << '\n';
  console.flush();
  if (options.werror && outcome.complaints > 0) {
    diagnostics << profile.program << ": " << outcome.complaints
                << " source errors or warnings, failing as --werror asks\n";
    return 1;
  }
  return 0;
}

}  // namespace kiv
