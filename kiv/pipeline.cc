#include "pipeline.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "atomic_file.h"
#include "calculator_size.h"
#include "description.h"
#include "file_store.h"
#include "line_ends.h"
#include "shown.h"
#include "include_symbols.h"
#include "tool_run.h"

namespace kiv::tool {
namespace {

std::string join(const std::vector<std::filesystem::path>& dirs) {
  std::string out;
  for (const auto& d : dirs) out += (out.empty() ? "" : ", ") + d.string();
  return out;
}

// Where each line of a text begins, so that quoting many lines of a large
// .asm stays linear.
std::vector<size_t> line_starts(const std::string& text) {
  std::vector<size_t> starts = {0};
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    starts.push_back(at + 1);
  return starts;
}

// The line of the .asm, quoted, so the user sees what the assembler read.
std::string asm_place(const SourceJob& job, const std::string& asm_text,
                      const std::vector<size_t>& starts, int line) {
  std::string text;
  if (line >= 1 && static_cast<size_t>(line) <= starts.size() && starts[line - 1] < asm_text.size()) {
    const size_t start = starts[line - 1];
    text = asm_text.substr(start, asm_text.find('\n', start) - start);
  }
  const std::string where = job.asm_path.empty() ? "compiled assembly line " + std::to_string(line)
                                                 : job.asm_path + ":" + std::to_string(line);
  return where + ": " + text;
}

void report_missing(const SourceJob& job, const Prepared& p, const as::Message& m, std::ostream& err) {
  err << job.source_path << ": error: cannot find the include file " << m.missing << " (looked in "
      << join(job.include_path) << ")\n";
  const std::vector<IncludeSymbol> needed = symbols_used(job.target.compiler, p.compiled.asm_text);
  err << job.source_path << ": note: " << m.missing << " comes with your calculator's shell or "
      << "assembler; give its directory with -I DIR, or build with --emulator to run it on the "
      << "emulator only\n";
  if (needed.empty()) return;
  err << job.source_path << ": note: the program needs these names from " << m.missing << ":\n";
  // Names are padded to 16 columns; one of 16 characters or more still gets a single blank, so it
  // never runs into its kind.
  for (const IncludeSymbol& s : needed)
    err << "  " << s.name << std::string(s.name.size() < 16 ? 16 - s.name.size() : 1, ' ') << s.kind
        << ": " << s.description << "\n";
}

bool same(const Diagnostic& a, const Diagnostic& b) {
  return a.line == b.line && a.severity == b.severity && a.error == b.error && a.message == b.message;
}

// The compiler's diagnostics as it writes them, errors too, in the order it
// made them. A line that reaches the dispatcher twice can repeat its error
// word for word: it is shown once, with the notes of both.
void report_compiled(const Compiled& c, std::ostream& err) {
  const std::vector<Diagnostic>& all = c.diagnostics;
  for (std::size_t i = 0; i < all.size();) {
    std::size_t end = i + 1;
    while (end < all.size() && same(all[i], all[end])) ++end;
    render_located(all[i], "kiv", err);
    std::vector<std::string> notes;
    for (std::size_t k = i; k < end; ++k)
      for (const std::string& n : all[k].notes)
        if (std::find(notes.begin(), notes.end(), n) == notes.end()) notes.push_back(n);
    for (const std::string& n : notes) render_note(all[i], n, "kiv", err);
    i = end;
  }
}

// Whether the message is the assembler's or the linker's echo of a symbol
// the compiler already named ("undefined reference to `var_scroe'").
bool echoes(const as::Message& m, const Compiled& c) {
  for (const Diagnostic& d : c.diagnostics)
    if (!d.symbol.empty() && (m.text.find("`" + d.symbol + "'") != std::string::npos ||
                              m.text.find("`" + d.symbol + "`") != std::string::npos))
      return true;
  return false;
}

// The source, read with a bound: a device, a pipe or a huge file named by
// mistake is refused at once rather than read without end.
bool read_source(const std::string& path, std::string& source, std::ostream& err) {
  constexpr std::size_t kMaxSource = 256 << 20;
  std::vector<std::uint8_t> bytes;
  const files::BoundedRead read = files::DiskFiles().read_bounded(path, kMaxSource, bytes);
  const std::string name = files::shown(path);
  if (!read.status.ok())
    err << name << ": error: cannot read the source file: " << std::strerror(read.status.error)
        << "\n";
  else if (read.kind == files::FileKind::Directory)
    err << name << ": error: cannot read the source file: it is a directory\n";
  else if (read.kind == files::FileKind::Special)
    err << name << ": error: cannot read the source file: it is a device, a pipe or a socket\n";
  else if (read.too_large)
    err << name << ": error: the source file is larger than " << (kMaxSource >> 20)
        << " MiB, more than any calculator program needs\n";
  if (!read.ok()) return false;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (const std::size_t n = files::first_overlong_line(text); n != 0) {
    err << name << ":" << n << ": error: the line is longer than " << files::kMaxLineBytes
        << " bytes, the most a source line may hold\n";
    return false;
  }
  source.assign(text);
  return true;
}

}  // namespace

bool description_fits(const SourceJob& job, std::ostream& err) {
  const std::string why = description_problem(profile_for(job.target.compiler), job.description);
  if (!why.empty()) err << "kiv: error: " << why << "; nothing written\n";
  return why.empty();
}

std::optional<Prepared> prepare(const SourceJob& job, std::ostream& err) {
  Prepared p;
  if (!read_source(job.source_path, p.source, err)) return std::nullopt;
  // A program that cannot fit is refused as soon as the code it makes is
  // sure to be too large, before anything is assembled or written.
  const std::size_t fits = largest_code_that_fits(job.target);
  p.compiled = compile_kiv(job.target.compiler, p.source, job.inverted, job.description,
                          job.source_path, fits, job.optimise);
  if (p.compiled.code_bytes_at_least > fits) {
    const std::size_t least = p.compiled.code_bytes_at_least;
    const SizeVerdict v = judge_size(job.target, least, bytes_needed(job.target, least), true);
    err << job.source_path << ":";
    if (p.compiled.stopped_after_line) err << p.compiled.stopped_after_line << ":";
    err << " error: " << v.error;
    if (p.compiled.stopped_after_line) err << " (the compile stopped at this line)";
    err << "\n";
    return std::nullopt;
  }
  if (!job.asm_path.empty()) {
    std::string why;
    if (!write_text_file(job.asm_path, p.compiled.asm_text, why)) {
      err << "kiv: error: " << why << "\n";
      return std::nullopt;
    }
  }
  report_compiled(p.compiled, err);
  for (const std::string& w : job.warnings) err << "kiv: warning: " << w << "\n";
  if (p.compiled.first_error()) return std::nullopt;
  const int n = p.compiled.warning_count() + static_cast<int>(job.warnings.size());
  if (job.werror && n > 0) {
    err << job.source_path << ": error: " << n << (n == 1 ? " warning" : " warnings")
        << ", failing as --werror asks\n";
    return std::nullopt;
  }
  p.map = std::make_unique<SourceMap>(p.source, p.compiled.kiv_lines);

  p.assembly = as::assemble(p.compiled.asm_text, {job.include_path, nullptr});
  if (p.assembly.ok) {
    const SizeVerdict v = judge_assembled(job.target, p.assembly.image.size(), p.assembly.intel_hex);
    if (!v.refused) return p;
    err << job.source_path << ": error: " << v.error << "\n";
    return std::nullopt;
  }
  bool shown = false;
  // A program far too large for its fields gets a message per line: the
  // first ones say what is wrong, the rest only cost time and screens.
  constexpr size_t kMostShown = 100;
  size_t shown_count = 0, passed_over = 0;
  std::vector<size_t> starts;
  for (const as::Message& m : p.assembly.diagnostics) {
    if (shown_count == kMostShown) {
      ++passed_over;
      continue;
    }
    if (echoes(m, p.compiled)) continue;
    shown = true;
    ++shown_count;
    if (!m.missing.empty()) {
      report_missing(job, p, m, err);
      continue;
    }
    const int kiv_line = p.map->kiv_line(m.line);
    if (kiv_line > 0)
      err << job.source_path << ":" << kiv_line << ": error: " << m.text << "\n";
    else
      err << job.source_path << ": error: " << m.text << "\n";
    if (m.line > 0) {
      if (starts.empty()) starts = line_starts(p.compiled.asm_text);
      err << "  " << asm_place(job, p.compiled.asm_text, starts, m.line) << "\n";
    }
  }
  if (passed_over > 0)
    err << job.source_path << ": note: " << passed_over << " more messages of the assembler "
        << "and the linker are not shown\n";
  if (p.assembly.diagnostics.empty())
    err << job.source_path << ": error: " << p.assembly.messages;
  else if (!shown)
    err << job.source_path << ": error: the program does not assemble, for the reason the "
        << "warnings above give\n";
  return std::nullopt;
}

int kiv_line_at(const Prepared& p, uint16_t address) {
  return p.map->kiv_line(p.assembly.line_at(address));
}

}  // namespace kiv::tool
