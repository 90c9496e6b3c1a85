/*
 * Carries a program's text through the bridge, then the assembler, linker and objcopy in a
 * temporary directory, and gathers bytes, hex records and symbols in one Assembly. assemble_only
 * fixes the order, because each tool reads files the one before it left. When a stage fails, the
 * Assembly is returned as filled so far, with ok still false and the reason in messages.
 */
#include "assembler.h"

#include <sstream>

#include "bridge.h"
#include "support/process.h"

namespace e2e {

using test_support::TempDir;
using test_support::ProcessResult;
using test_support::run_process;
using test_support::read_file;
using test_support::write_file;
namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// GNU as names lines as "prog.s:12: Error: ..."; quote line 12 beneath.
std::string quote_lines(const std::string& messages, const std::string& bridged) {
  std::vector<std::string> source = lines_of(bridged);
  std::string out;
  for (const std::string& m : lines_of(messages)) {
    out += m + "\n";
    size_t colon = m.find("prog.s:");
    if (colon == std::string::npos) continue;
    // The 7 skips "prog.s:", and strtoul stops at the next colon. Without digits there it gives 0,
    // which the range check drops.
    size_t n = std::strtoul(m.c_str() + colon + 7, nullptr, 10);
    if (n >= 1 && n <= source.size()) out += "    > " + source[n - 1] + "\n";
  }
  return out;
}

// "00008803 A var_x" lines of nm.
std::map<std::string, Symbol> parse_symbols(const std::string& nm_output) {
  std::map<std::string, Symbol> symbols;
  for (const std::string& line : lines_of(nm_output)) {
    std::istringstream in(line);
    std::string value, type, name;
    // An undefined symbol has no value column, so its line yields two fields and is skipped.
    if (!(in >> value >> type >> name)) continue;
    Symbol s;
    s.value = static_cast<uint16_t>(std::stoul(value, nullptr, 16));
    s.absolute = type == "A" || type == "a";
    symbols[name] = s;
  }
  return symbols;
}

// Output is kept on success too, so warnings reach messages.
bool step(Assembly& a, const std::vector<std::string>& argv, const TempDir& dir) {
  ProcessResult r = run_process(argv, dir.path());
  a.messages += quote_lines(r.output(), a.bridged);
  if (r.exit_code != 0) a.messages += argv[0] + " failed\n";
  return r.exit_code == 0;
}

}  // namespace

const Symbol* Assembly::symbol(const std::string& name) const {
  auto it = symbols.find(name);
  return it == symbols.end() ? nullptr : &it->second;
}

Assembly assemble_only(Profile profile, const std::string& asm_text) {
  Assembly a;
  a.profile = profile;
  a.source = asm_text;
  BridgeResult b = bridge(asm_text, E2E_INCLUDE_DIR);
  a.bridged = b.text;
  a.origin = static_cast<uint16_t>(b.origin);
  for (const std::string& e : b.errors) a.messages += "bridge: " + e + "\n";
  if (!b.errors.empty()) return a;

  TempDir dir;
  write_file(dir.path() / "prog.s", a.bridged);
  if (!step(a, {Z80_AS, "-colonless", "-o", "prog.o", "prog.s"}, dir) ||
      !step(a, {Z80_LD, "-o", "prog.out", "prog.o"}, dir) ||
      !step(a, {Z80_OBJCOPY, "-O", "binary", "prog.out", "prog.bin"}, dir))
    return a;

  std::string flat = read_file(dir.path() / "prog.bin");
  // The flat file is indexed by address: with origin 0x100 and 0x150 bytes, image gets the last
  // 0x50. A file no longer than the origin leaves image empty.
  if (flat.size() > a.origin) a.image.assign(flat.begin() + a.origin, flat.end());
  write_file(dir.path() / "image.bin", std::string(a.image.begin(), a.image.end()));
  // Raw bytes carry no address, so the origin is added back for the hex records.
  if (!step(a, {Z80_OBJCOPY, "-I", "binary", "-O", "ihex", "--change-addresses",
                std::to_string(a.origin), "image.bin", "image.hex"},
            dir))
    return a;
  a.intel_hex = read_file(dir.path() / "image.hex");

  // Not run through step, which would put the symbol list into messages.
  ProcessResult nm = run_process({Z80_NM, "prog.out"}, dir.path());
  if (nm.exit_code != 0) {
    a.messages += nm.output();
    return a;
  }
  a.symbols = parse_symbols(nm.output());
  a.ok = true;
  return a;
}

}  // namespace e2e
