/*
 * Turns assembly text into an image, Intel hex, a symbol table and a map from addresses back to
 * lines, by running the GNU tools in a scratch directory. assemble() sends the text through
 * bridge() first, then runs the assembler, linker and objcopy through Run::step, which files their
 * output in the Assembly as messages tied to lines of the given text. The listing has to be read
 * between assembling and linking, because linker messages are traced by address. A failing stage
 * returns early with the messages gathered so far, and ok is set only at the very end.
 */
#include "assembler.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "bridge.h"
#include "listing.h"
#include "tool_run.h"

namespace kiv::as {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "00008803 A var_x" lines of nm.
std::map<std::string, Symbol> parse_symbols(const std::string& nm_output) {
  std::map<std::string, Symbol> symbols;
  for (const std::string& line : lines_of(nm_output)) {
    std::istringstream in(line);
    std::string value, type, name;
    // nm prints no value for an undefined symbol, so such a line has two fields and is skipped
    // here.
    if (!(in >> value >> type >> name)) continue;
    Symbol s;
    s.value = static_cast<uint16_t>(std::stoul(value, nullptr, 16));
    s.absolute = type == "A" || type == "a";
    symbols[name] = s;
  }
  return symbols;
}

// Holds references to the Assembly and to the bridge's source_lines, so both must outlive it.
// a.bridged must be filled in before construction, since its lines are split once, here.
class Run {
 public:
  Run(Assembly& a, const BridgeResult& b, const std::filesystem::path& dir)
      : a_(a), bridged_lines_(lines_of(a.bridged)), source_lines_(b.source_lines), dir_(dir) {}

  bool step(const std::vector<std::string>& argv) {
    ToolRun r = run_tool(argv, dir_);
    for (const std::string& m : lines_of(r.output)) message(m);
    if (r.exit_code != 0) a_.messages += argv[0] + " failed\n";
    return r.exit_code == 0;
  }

 private:
  // GNU as names lines as "prog.s:12: Error: ..."; the linker names places
  // as "(.text+0x13)". Both are turned into lines of the given text.
  void message(const std::string& m) {
    a_.messages += m + "\n";
    // This heading goes into the full log but is no diagnostic of its own.
    if (m.find("Assembler messages:") != std::string::npos) return;
    Message msg{0, m, ""};
    if (size_t at = m.find("prog.s:"); at != std::string::npos) {
      char* end = nullptr;
      size_t n = std::strtoul(m.c_str() + at + 7, &end, 10);
      // Line numbers count from 1, and strtoul gives 0 when no digits follow, so the lower bound
      // also rejects a message without a number.
      if (n >= 1 && n <= bridged_lines_.size()) {
        a_.messages += "    > " + bridged_lines_[n - 1] + "\n";
        // Two steps back: the tool's number picks a line of the bridged text, and source_lines
        // turns that into a line of the given text.
        msg.line = n <= source_lines_.size() ? source_lines_[n - 1] : 0;
        msg.text = end && *end == ':' ? std::string(end + 1) : m;
      }
    } else if (size_t off = m.find("(.text+0x"); off != std::string::npos) {
      // The 9 skips "(.text+0x" itself. The offset serves directly as an address, which needs
      // line_addresses to be filled already.
      uint16_t address = static_cast<uint16_t>(std::strtoul(m.c_str() + off + 9, nullptr, 16));
      msg.line = a_.line_at(address);
      size_t colon = m.find("): ", off);
      if (colon != std::string::npos) msg.text = m.substr(colon + 2);
    }
    while (!msg.text.empty() && msg.text.front() == ' ') msg.text.erase(0, 1);
    if (msg.text.rfind("Error: ", 0) == 0) msg.text.erase(0, 7);
    a_.diagnostics.push_back(msg);
  }

  Assembly& a_;
  std::vector<std::string> bridged_lines_;
  const std::vector<int>& source_lines_;
  std::filesystem::path dir_;
};

const char* found_or(const char* found, const char* name) { return *found ? found : name; }

}  // namespace

const Tools& default_tools() {
  // The lambda runs once, on the first call; later calls return the same object.
  static const Tools tools = [] {
    Tools t{found_or(KIV_Z80_AS, "z80-unknown-coff-as"), found_or(KIV_Z80_LD, "z80-unknown-coff-ld"),
            found_or(KIV_Z80_OBJCOPY, "z80-unknown-coff-objcopy"),
            found_or(KIV_Z80_NM, "z80-unknown-coff-nm")};
    // A tool found at build time but gone since is looked up on PATH.
    for (std::string* path : {&t.as, &t.ld, &t.objcopy, &t.nm})
      if (path->find('/') != std::string::npos && !std::filesystem::exists(*path))
        *path = std::filesystem::path(*path).filename().string();
    return t;
  }();
  return tools;
}

const Symbol* Assembly::symbol(const std::string& name) const {
  auto it = symbols.find(name);
  return it == symbols.end() ? nullptr : &it->second;
}

int Assembly::line_at(uint16_t address) const {
  auto it = std::upper_bound(line_addresses.begin(), line_addresses.end(), address,
                             [](uint16_t a, const std::pair<uint16_t, int>& e) { return a < e.first; });
  if (it == line_addresses.begin()) return 0;
  return std::prev(it)->second;
}

Assembly assemble(const std::string& asm_text, const AssembleOptions& options) {
  const Tools& tools = options.tools ? *options.tools : default_tools();
  Assembly a;
  a.source = asm_text;
  BridgeResult b = bridge(asm_text, options.include_path);
  a.bridged = b.text;
  a.origin = static_cast<uint16_t>(b.origin);
  for (const BridgeError& e : b.errors) {
    a.messages += "line " + std::to_string(e.line) + ": " + e.message + "\n";
    a.diagnostics.push_back({e.line, e.message, e.missing});
  }
  // No tool is run on text the bridge could not translate.
  if (!b.errors.empty()) return a;

  ScratchDir dir;
  if (!dir.ok() || !write_whole(dir.path() / "prog.s", a.bridged)) {
    a.messages += "cannot write a scratch file for the assembler\n";
    a.diagnostics.push_back({0, "cannot write a scratch file for the assembler", ""});
    return a;
  }
  Run run(a, b, dir.path());
  const bool assembled = run.step({tools.as, "-colonless", "-aln=prog.lst", "-o", "prog.o", "prog.s"});
  // Done even when assembling failed, and before the linker runs, so that Run::message can look up
  // addresses.
  for (const ListedLine& l : parse_listing(read_whole(dir.path() / "prog.lst")))
    if (l.line >= 1 && static_cast<size_t>(l.line) <= b.source_lines.size())
      a.line_addresses.emplace_back(l.address, b.source_lines[l.line - 1]);
  // line_at searches by halves and needs this order; stable sorting keeps lines with equal
  // addresses in listing order.
  std::stable_sort(a.line_addresses.begin(), a.line_addresses.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  if (!assembled || !run.step({tools.ld, "-o", "prog.out", "prog.o"}) ||
      !run.step({tools.objcopy, "-O", "binary", "prog.out", "prog.bin"}))
    return a;

  std::string flat = read_whole(dir.path() / "prog.bin");
  // prog.bin is taken to start at address 0, so an origin of 0x9327 drops 37671 leading bytes. The
  // image stays empty when nothing lies beyond the origin.
  if (flat.size() > a.origin) a.image.assign(flat.begin() + a.origin, flat.end());
  write_whole(dir.path() / "image.bin", std::string(a.image.begin(), a.image.end()));
  // A raw binary carries no addresses, so the origin is added back for the hex records.
  if (!run.step({tools.objcopy, "-I", "binary", "-O", "ihex", "--change-addresses",
                 std::to_string(a.origin), "image.bin", "image.hex"}))
    return a;
  a.intel_hex = read_whole(dir.path() / "image.hex");

  // Run directly and not through step, because on success this output is data and must not become
  // diagnostics.
  ToolRun nm = run_tool({tools.nm, "prog.out"}, dir.path());
  if (nm.exit_code != 0) {
    a.messages += nm.output;
    return a;
  }
  a.symbols = parse_symbols(nm.output);
  a.ok = true;
  return a;
}

}  // namespace kiv::as
