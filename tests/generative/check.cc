/*
 * Compiles a program for each calculator profile, plain and with -O, runs it in the emulator and
 * compares the variable area it leaves with the model's. check_program drives the work: run_model
 * goes first, and a program the model refuses gets no profile entries. Otherwise quiet_run
 * produces a run and compare turns it into a text that is empty on a match. model_value reads
 * single variables or elements out of the same model memory.
 */
#include "check.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "harness.h"

namespace generative {
namespace {

std::string hex(int v) {
  std::ostringstream s;
  s << "$" << std::hex << std::uppercase << v;
  return s.str();
}

// An emulator run that reports nothing itself, so the shrinker can ask again.
e2e::RunResult quiet_run(e2e::Profile profile, const std::string& source, bool inverted_case,
                         bool optimised) {
  // The model's variables lie at kAreaBase on every calculator.
  char place[32];
  // The area must be placed before the source declares anything, so this line goes first. In
  // inverted mode statements begin with a capital and assembly lines with a small letter, hence
  // Var_loc here and ret below.
  std::snprintf(place, sizeof place, "%s $%04X\n", inverted_case ? "Var_loc" : "var_loc", kAreaBase);
  const std::vector<std::string> flags =
      optimised ? std::vector<std::string>{"-O"} : std::vector<std::string>{};
  e2e::Compilation c = inverted_case ? e2e::compile(profile, place + source + "  ret\n", {"1"}, flags)
                                     : e2e::compile(profile, place + source + "  RET\n", {}, flags);
  if (!c.ok) return e2e::RunResult("compiling failed\n" + c.console, c.console);
  if (!c.errors.empty()) return e2e::RunResult("the compiler reported errors\n" + c.console, c.console, c.asm_text);
  e2e::RunOptions options;
  options.max_tstates = 40'000'000;
  options.variable_area_fill = kAreaFill;
  options.variable_area = kAreaBase;
  return e2e::run_assembly(e2e::assemble_only(profile, c.asm_text), options);
}

// An empty result means a match. A failed run or a missing symbol returns at once, while a
// variable at the wrong address is reported and its bytes are still read from where it lies.
std::string compare(const ModelResult& model, const e2e::RunResult& run) {
  if (!run.ok()) return run.error();
  std::ostringstream diff;
  int shown = 0;
  for (const ModelVar& v : model.vars) {
    if (!run.has_symbol("var_" + v.name)) return "the program defines no var_" + v.name;
    uint16_t at = run.address("var_" + v.name);
    if (at != kAreaBase + v.offset) diff << v.name << " lies at " << hex(at) << ", not " << hex(kAreaBase + v.offset) << "\n";
    // A permanent variable is judged by the word at its Perm_ label, not by its bytes in the area.
    if (v.type == "pword") {
      uint16_t cell = run.mem_word(run.address("Perm_" + v.name));
      if (cell != model.perm.at(v.name))
        diff << v.name << " (permanent) = " << cell << ", expected " << model.perm.at(v.name) << "\n";
      continue;
    }
    // shown is shared with the loop over undeclared bytes below, so both together print at most 12
    // lines.
    for (int k = 0; k < v.size && shown < 12; ++k) {
      uint8_t got = run.mem(static_cast<uint16_t>(at + k)), want = model.area[v.offset + k];
      if (got != want) {
        diff << v.name << " byte " << k << " = " << int(got) << ", expected " << int(want) << "\n";
        ++shown;
      }
    }
  }
  // No store may reach the area's bytes outside the declared variables.
  std::vector<bool> declared(kAreaSize, false);
  for (const ModelVar& v : model.vars)
    for (int k = 0; k < v.size; ++k) declared[v.offset + k] = true;
  for (int a = 0; a < kAreaSize && shown < 12; ++a)
    if (!declared[a] && run.mem(static_cast<uint16_t>(kAreaBase + a)) != kAreaFill) {
      diff << "the byte at " << hex(kAreaBase + a) << ", in no variable, = " << int(run.mem(static_cast<uint16_t>(kAreaBase + a)))
           << "\n";
      ++shown;
    }
  return diff.str();
}

}  // namespace

std::vector<e2e::Profile> profiles_for(const ModelResult&) {
  return {e2e::kAllProfiles.begin(), e2e::kAllProfiles.end()};
}

// Also true when there are no profile entries, as after a program the model refused, so callers
// test valid() first.
bool Outcome::matches() const {
  for (const ProfileOutcome& p : profiles)
    if (!p.matches) return false;
  return true;
}

std::string Outcome::report() const {
  std::ostringstream out;
  if (!model.valid) out << "the model does not take the program: " << model.why << "\n";
  for (const ProfileOutcome& p : profiles)
    if (!p.matches)
      out << "--- " << e2e::profile_name(p.profile) << (p.optimised ? " -O" : "") << ":\n"
          << p.difference;
  return out.str();
}

Outcome check_program(const std::string& source, const ModelOptions& options,
                      const std::vector<e2e::Profile>& only) {
  Outcome o;
  o.model = run_model(source, options);
  if (!o.model.valid) return o;
  for (e2e::Profile p : only.empty() ? profiles_for(o.model) : only) {
    // Each profile adds two entries, the plain build before -O.
    for (bool optimised : {false, true}) {
      std::string diff = compare(o.model, quiet_run(p, source, options.inverted_case, optimised));
      o.profiles.push_back({p, optimised, diff.empty(), diff});
    }
  }
  return o;
}

}  // namespace generative

namespace generative {

std::string model_value(const ModelResult& model, const std::string& what) {
  size_t open = what.find_first_of("[{");
  std::string name = what.substr(0, open);
  for (const ModelVar& v : model.vars) {
    if (v.name != name) continue;
    if (v.type == "pword") return std::to_string(model.perm.at(name));
    const uint8_t* at = &model.area[v.offset];
    if (open != std::string::npos) {
      int number = std::stoi(what.substr(open + 1));
      // The first index runs fastest: with d1 = 4, m{1,2} is element 1 + 2 * 4 = 9.
      if (what[open] == '{') number += std::stoi(what.substr(what.find(',') + 1)) * v.d1;
      if (v.kind == 'b') return std::to_string(at[number]);
      // Elements lie high byte first, plain words low byte first: the bytes $12 $34 give $1234
      // here and $3412 in the last return.
      return std::to_string(at[2 * number] << 8 | at[2 * number + 1]);
    }
    if (v.type == "barray") return "\"" + std::string(reinterpret_cast<const char*>(at), strnlen(reinterpret_cast<const char*>(at), v.size)) + "\"";
    if (v.kind == 'b') return std::to_string(at[0]);
    return std::to_string(at[0] | at[1] << 8);
  }
  return "(no variable " + name + ")";
}

}  // namespace generative
