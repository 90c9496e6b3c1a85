#include "driver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "compile.h"
#include "peephole.h"
#include "state.h"

namespace kiv {

namespace {

constexpr const char* kProductLine = "                         KIV - Tessaline";
constexpr const char* kCreditLine = "                             by the KIV tool chain developers";
constexpr const char* kHelpLine = "                         For help, read documentation.";
constexpr const char* kCompilingLine = "                                 Compiling....";
constexpr const char* kOptimizingLine = "                                 Optimizing...";

// A failed file operation ends the run with the system's error code.
struct FileError {
  int code;
  std::string what;
};

[[noreturn]] void fail(const std::string& what) {
  int code = errno != 0 ? errno : EIO;
  throw FileError{code, what};
}

class FileSink : public Sink {
 public:
  FileSink(std::FILE* f, std::string name) : f_(f), name_(std::move(name)) {}
  void line(std::string_view text) override {
    if (std::fwrite(text.data(), 1, text.size(), f_) != text.size() || std::fputc('\n', f_) == EOF)
      fail("cannot write " + name_);
  }

 private:
  std::FILE* f_;
  std::string name_;
};

std::FILE* open_file(const std::string& name, const char* mode, const char* verb) {
  errno = 0;
  std::FILE* f = std::fopen(name.c_str(), mode);
  if (!f) fail(std::string("cannot ") + verb + " " + name);
  return f;
}

void close_file(std::FILE* f, const std::string& name) {
  errno = 0;
  if (std::fclose(f) != 0) fail("cannot close " + name);
}

// Reads one line without its end (LF, or CR LF as DOS-era editors write).
bool read_line(std::FILE* f, std::string& line, const std::string& name) {
  line.clear();
  int c;
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (std::ferror(f)) fail("cannot read " + name);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

void print_banner_top(std::ostream& console) {
  console << '\n' << kProductLine << '\n' << kCreditLine << '\n';
}

void compile_files(const Profile& profile, const std::string& base, const std::string& desc,
                   bool inverted, std::ostream& console) {
  const std::string source_name = base + ".kiv";
  const std::string asm_name = base + ".asm";
  const std::string tmp_name = base + ".tmp";

  // The source is opened first so a missing source leaves an old .asm alone.
  std::FILE* source = open_file(source_name, "rb", "open");
  std::FILE* out = open_file(asm_name, "wb", "create");
  FileSink out_sink(out, asm_name);
  State st(profile, out_sink, console);
  write_header(st, desc);
  if (inverted) st.case_mode = CaseMode::Inverted;

  std::string line;
  while (read_line(source, line, source_name)) compile_line(st, line);
  write_data_section(st);
  close_file(out, asm_name);
  close_file(source, source_name);

  errno = 0;
  if (std::rename(asm_name.c_str(), tmp_name.c_str()) != 0)
    fail("cannot rename " + asm_name + " to " + tmp_name);
  console << kOptimizingLine << '\n';

  std::FILE* scratch = open_file(tmp_name, "rb", "open");
  std::FILE* final_out = open_file(asm_name, "wb", "create");
  FileSink final_sink(final_out, asm_name);
  Peephole peephole(final_sink);
  while (read_line(scratch, line, tmp_name)) peephole.line(line);
  peephole.finish();
  close_file(final_out, asm_name);
  close_file(scratch, tmp_name);
  errno = 0;
  if (std::remove(tmp_name.c_str()) != 0) fail("cannot delete " + tmp_name);
}

}  // namespace

std::string base_name(const std::string& argument) {
  // Only the file-name part can carry the extension: "../src/game" has none.
  const std::size_t slash = argument.rfind('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  if (argument.find('.', name_start) == std::string::npos) return argument;
  const std::size_t name_length = argument.size() - name_start;
  if (name_length <= 4) return argument.substr(0, name_start);  // nothing left of the name
  return argument.substr(0, argument.size() - 4);
}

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

int run_compiler(const Profile& profile, const std::vector<std::string>& args,
                 std::ostream& console) {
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
  try {
    compile_files(profile, base, description(args), args.size() >= 2 && args[1] == "1", console);
  } catch (const FileError& e) {
    console << "Runtime error " << e.code << ": " << e.what << ": " << std::strerror(e.code) << '\n';
    console.flush();
    return e.code;
  }
  console << '\n' << "done." << '\n';
  console.flush();
  return 0;
}

}  // namespace kiv
