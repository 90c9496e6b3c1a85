/*
 * Charges the bytes and T-states of an assembled program to the source lines they came from, and
 * prints them as a table. line_costs makes two passes, over the address list for bytes and over
 * the assembly text for T-states, and joins them by asking the source map about the same 1-based
 * asm line numbers. print_sizes shows the result twice, in source order and by weight.
 */
#include "sizes.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>

#include "optimise/insn.h"

namespace kiv::tool {

namespace {

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

}  // namespace

std::vector<LineCost> line_costs(const Prepared& p) {
  const std::vector<std::string> asm_lines = split_lines(p.compiled.asm_text);
  const auto& at = p.assembly.line_addresses;  // (address, asm line), by address
  const long end = static_cast<long>(p.assembly.origin) + static_cast<long>(p.assembly.image.size());
  std::map<int, LineCost> by_line;
  for (std::size_t i = 0; i < at.size(); ++i) {
    const int asm_line = at[i].second;
    const int line = p.map->kiv_line(asm_line);
    if (line == 0) continue;  // the header and the data section
    // An entry's size is the distance to the next address, and the last one's runs to the end of
    // the image: entries at 100 and 103 with the end at 105 take 3 and 2 bytes.
    const long next = i + 1 < at.size() ? static_cast<long>(at[i + 1].first) : end;
    LineCost& c = by_line[line];
    c.line = line;
    c.bytes += static_cast<int>(next - at[i].first);
  }
  // T-states: the line's instructions once each, where none of them jumps,
  // calls or is unknown to the model.
  std::map<int, bool> straight;
  std::map<int, int> tstates;
  for (std::size_t i = 0; i < asm_lines.size(); ++i) {
    const int line = p.map->kiv_line(static_cast<int>(i) + 1);
    // Lines that got no entry in the first pass are left out, so this pass adds no rows.
    if (line == 0 || !by_line.count(line)) continue;
    const std::optional<opt::Insn> in = opt::parse_insn(asm_lines[i]);
    if (!in) continue;
    if (!straight.count(line)) straight[line] = true;
    // One such instruction settles it for the whole line, since nothing sets the flag back to
    // true.
    if (in->flow != opt::Flow::Next || in->size < 0 || in->op.empty()) straight[line] = false;
    tstates[line] += in->tstates;
  }
  std::vector<LineCost> costs;
  for (auto& [line, c] : by_line) {
    // Otherwise tstates keeps its default of -1, which print_sizes shows as a dash.
    if (straight.count(line) && straight[line]) c.tstates = tstates[line];
    costs.push_back(c);
  }
  return costs;
}

void print_sizes(const Prepared& p, std::ostream& out) {
  const std::vector<LineCost> costs = line_costs(p);
  auto row = [&](const LineCost& c) {
    // A width holds for the next item only, so this last one serves either the number or the dash.
    out << std::setw(6) << c.line << std::setw(7) << c.bytes << std::setw(10);
    if (c.tstates >= 0) out << c.tstates;
    else out << "-";
    out << "  " << p.map->kiv_text(c.line) << "\n";
  };
  out << "  line  bytes  T-states  source\n";
  int total = 0;
  for (const LineCost& c : costs) {
    row(c);
    total += c.bytes;
  }
  out << "code of the source lines: " << total << " bytes; program: " << p.assembly.image.size()
      << " bytes (T-states once through; - where the line jumps or calls)\n";
  std::vector<LineCost> heavy = costs;
  // Stable, so lines of equal size stay in source order.
  std::stable_sort(heavy.begin(), heavy.end(),
                   [](const LineCost& a, const LineCost& b) { return a.bytes > b.bytes; });
  if (heavy.size() > 10) heavy.resize(10);
  out << "heaviest lines:\n";
  for (const LineCost& c : heavy) row(c);
}

}  // namespace kiv::tool
