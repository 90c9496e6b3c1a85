// Where a program's bytes and T-states go: runs KIV sources on the emulator
// and adds up, over all of them, the T-states and bytes of each runtime
// routine, of each kind of statement, and of each instruction of the
// compiler's code. For choosing what the optimiser should work on next.
//
// usage: kiv_profile TARGET [-O] SOURCE.kiv...
#include <algorithm>
#include <cctype>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "machine.h"
#include "pipeline.h"
#include "stand_ins.h"
#include "targets.h"

namespace {

// Bytes are added once per assembled line of a program, T-states for as often as the line ran, so
// a short loop can be small in one and large in the other.
struct Cost {
  uint64_t tstates = 0, bytes = 0;
};
using Table = std::map<std::string, Cost>;

// The result counts from 0 while assembler line numbers count from 1, so line n is element n - 1.
// A line end at the close of the text adds no empty element.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The kind of a KIV statement: its first word, or the form of an assignment.
std::string statement_kind(std::string text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.erase(0, 1);
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') break;
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (word.empty()) return "(none)";
  const std::size_t eq = text.find(" = ");
  // The blanks around the sign keep "x == 3" from passing as an assignment. A loop such as "for b7
  // = 1 to 10" does contain " = ", so the keywords are tested by name.
  if (eq == std::string::npos || word == "for" || word == "if" || word == "while") return word;
  // Never empty: leading blanks are gone, so the text cannot begin with " = ", and left[0] below
  // has a character to read.
  const std::string left = text.substr(0, eq);
  std::string kind = "assign ";
  // The brace is tested before the bracket, so a matrix element with an array element as its index
  // still counts as a matrix element.
  if (left.find('{') != std::string::npos) kind += "matrix-elem";
  else if (left.find('[') != std::string::npos) kind += "array-elem";
  else if (left[0] == '*' || left[0] == '^') kind += "pointer";
  else kind += "variable";
  return kind;
}

// The mnemonic and the shape of the operands ("LD r,(nn)").
std::string shape(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::string op;
  while (i < line.size() && line[i] != ' ' && line[i] != '\t') op += static_cast<char>(std::toupper(static_cast<unsigned char>(line[i++])));
  // Calls keep their operand as written, so that different targets get separate rows instead of
  // merging into "CALL n".
  if (op == "CALL" || op.rfind("CALL_", 0) == 0 || op == "ROM_CALL") return line.substr(line.find_first_not_of(" \t"));
  std::string rest = line.substr(i);
  if (std::size_t c = rest.find(';'); c != std::string::npos) rest.erase(c);
  rest.erase(std::remove_if(rest.begin(), rest.end(), [](char c) { return c == ' ' || c == '\t'; }), rest.end());
  // The register names below are in capitals, so the operands must be too before they are
  // compared.
  for (auto& ch : rest) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // Names and numbers alike.
  std::string out;
  // Takes a whole run of letters, digits, "_" and "$" as one token: a listed register or condition
  // stays, anything else becomes "n", and punctuation is copied. "LD A,(var_a)" gives "LD A,(n)",
  // and "LD HL,$1F" gives "LD HL,n".
  for (std::size_t k = 0; k < rest.size();) {
    if (std::isalnum(static_cast<unsigned char>(rest[k])) || rest[k] == '_' || rest[k] == '$') {
      std::size_t j = k;
      while (j < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[j])) || rest[j] == '_' || rest[j] == '$')) ++j;
      const std::string tok = rest.substr(k, j - k);
      static const char* regs[] = {"A", "B", "C", "D", "E", "H", "L", "HL", "DE", "BC", "AF", "SP", "IX", "IY", "Z", "NZ", "NC", "PO", "PE", "P", "M"};
      bool reg = false;
      for (const char* r : regs) reg = reg || tok == r;
      out += reg ? tok : "n";
      k = j;
    } else {
      out += rest[k++];
    }
  }
  return op + " " + out;
}

// The totals cover the whole profile, not this table, so percentages can be compared between
// tables. Raising them to at least 1 avoids dividing by zero when nothing ran. The limit hides
// rows without changing the shares of those shown.
void print(const char* title, const Table& t, uint64_t total_t, uint64_t total_b, int limit) {
  // Copied out of the map because its order is fixed by name and its keys cannot be moved by a
  // sort.
  std::vector<std::pair<std::string, Cost>> rows(t.begin(), t.end());
  std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.second.tstates > b.second.tstates; });
  std::cout << "\n" << title << "\n| what | T-states | % | bytes | % |\n|---|---|---|---|---|\n";
  for (int i = 0; i < static_cast<int>(rows.size()) && i < limit; ++i)
    std::cout << "| " << rows[i].first << " | " << rows[i].second.tstates << " | "
              << (100.0 * rows[i].second.tstates / std::max<uint64_t>(total_t, 1)) << " | "
              << rows[i].second.bytes << " | " << (100.0 * rows[i].second.bytes / std::max<uint64_t>(total_b, 1))
              << " |\n";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kiv::tool;
  if (argc < 3) {
    std::cerr << "usage: kiv_profile TARGET [-O] SOURCE.kiv...\n";
    return 2;
  }
  std::optional<TargetInfo> target = find_target(argv[1]);
  if (!target) return 2;
  int first = 2;
  bool optimise = false;
  if (std::string(argv[2]) == "-O") optimise = true, first = 3;
  // A line's cost goes to either routines or kinds, so these two add up to the totals. The table
  // shapes counts the lines of kinds a second time, by instruction.
  Table routines, kinds, shapes;
  uint64_t total_t = 0, total_b = 0;
  int runs = 0;
  for (int f = first; f < argc; ++f) {
    SourceJob job;
    job.source_path = argv[f];
    job.target = *target;
    job.optimise = optimise;
    job.description = "P";
    job.include_path = kiv::emu::include_path(target->emulator);
    std::ostringstream err;
    std::optional<Prepared> p = prepare(job, err);
    if (!p) continue;
    const std::vector<std::string> asm_lines = lines_of(p->assembly.source);
    // Each asm line's owner: the runtime routine it stands in, or its KIV line's kind.
    std::vector<std::string> owner(asm_lines.size() + 1);
    // Like owner, one longer than the text so that it can be indexed by line number; element 0
    // stays unused.
    std::vector<bool> is_code(asm_lines.size() + 1, false);
    std::string routine;
    for (std::size_t i = 1; i <= asm_lines.size(); ++i) {
      const std::string& l = asm_lines[i - 1];
      const int kl = p->map->kiv_line(static_cast<int>(i));
      if (kl > 0) {
        owner[i] = statement_kind(p->map->kiv_text(kl));
        is_code[i] = true;
        // Ends the routine, so that later lines without a KIV line are not charged to a label that
        // stood before this statement.
        routine.clear();
        continue;
      }
      // Text in the first column that is neither a comment nor contains "=" starts a new owner,
      // which lasts until the next such line or the next KIV statement. "MUL8: LD A,B" gives
      // "MUL8".
      if (!l.empty() && l[0] != ' ' && l[0] != '\t' && l[0] != ';' && l.find('=') == std::string::npos)
        routine = l.substr(0, l.find_first_of(": \t"));
      owner[i] = routine.empty() ? "(header)" : "routine " + routine;
    }
    kiv::emu::RunOptions options;
    options.max_steps = 20'000'000;
    options.max_tstates = std::numeric_limits<uint64_t>::max();
    kiv::emu::Machine m(p->assembly, target->emulator, options);
    int last = 0;
    uint64_t seen = 0;
    std::map<int, uint64_t> by_line;
    m.observe([&](uint16_t address) {
      const uint64_t now = m.stats().program_tstates;
      if (last > 0) by_line[last] += now - seen;
      // Moves on even when the address before belonged to no line, so that time spent there is
      // dropped and not charged to the next line.
      seen = now;
      last = p->assembly.line_at(address);
    });
    m.run();
    // Nothing has been added to the tables yet, so a program that did not return leaves no trace
    // in them or in the run count.
    if (!m.returned()) continue;
    // No further call follows the last instruction, so its T-states are added here.
    if (last > 0) by_line[last] += m.stats().program_tstates - seen;
    ++runs;
    const auto& la = p->assembly.line_addresses;
    for (std::size_t k = 0; k < la.size(); ++k) {
      // The last line's size is unknown (the listing's addresses need not
      // start at the origin): it is left out.
      if (k + 1 >= la.size()) break;
      // The addresses are in ascending order, so a line's size is the distance to the next one:
      // 0x8000 followed by 0x8003 makes 3 bytes.
      const uint64_t b = la[k + 1].first - la[k].first;
      const int line = la[k].second;
      if (line <= 0 || line > static_cast<int>(asm_lines.size())) continue;
      (is_code[line] ? kinds : routines)[owner[line]].bytes += b;
      if (is_code[line]) shapes[shape(asm_lines[line - 1])].bytes += b;
      total_b += b;
    }
    for (auto [line, t] : by_line) {
      if (line <= 0 || line > static_cast<int>(asm_lines.size())) continue;
      (is_code[line] ? kinds : routines)[owner[line]].tstates += t;
      if (is_code[line]) shapes[shape(asm_lines[line - 1])].tstates += t;
      // Summed behind the same range check as the tables, so the shares are of the time that could
      // be tied to a line.
      total_t += t;
    }
  }
  std::cout << "runs: " << runs << ", T-states: " << total_t << ", bytes: " << total_b << "\n";
  print("runtime routines and header", routines, total_t, total_b, 25);
  print("statements (their own code)", kinds, total_t, total_b, 25);
  print("instructions of the statements", shapes, total_t, total_b, 50);
  return 0;
}
