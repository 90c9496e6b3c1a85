// Assignment with every store target crossed with every source form, as a
// whole line and inside parentheses, on every profile: the target gets the
// source's value (its low byte for a byte target), nothing else moves, a
// parenthesised assignment passes the value on, and SP ends where it was.
#include <string>

#include "harness.h"
#include "operand_forms.h"
#include "profile_test_util.h"

namespace e2e {
namespace {

using forms::Form;

struct Target {
  const char* text;
  const char* address;  // where the program reads it back
  uint16_t value;       // what kPrelude put there
  bool word;
  bool high_first;  // array and matrix words
  const char* what;
};

const Target kTargets[] = {
    {"bv", "var_bv", 12, false, false, "variable"},
    {"^bp", "var_cells", 14, false, false, "byte pointer through a variable"},
    {"^BCL", "var_cells+1", 15, false, false, "byte pointer through a label"},
    {"^(bp + 2)", "var_cells+2", 16, false, false, "byte pointer through a stacked address"},
    {"ba[2]", "var_ba+2", 18, false, false, "element, constant index"},
    {"ba[bi]", "var_ba+1", 17, false, false, "element, variable index"},
    {"ba[(bi + 2)]", "var_ba+3", 19, false, false, "element, stacked index"},
    {"ba[ba[0]]", "var_ba+5", 21, false, false, "element, nested index"},
    {"bm{1,2}", "var_bm+7", 37, false, false, "matrix element"},
    {"bm{(bi + 0),(bi + 0)}", "var_bm+4", 34, false, false, "matrix element, both parts stacked"},
    {"bm{(bi + 1),bi}", "var_bm+5", 35, false, false, "matrix element, first part stacked"},
    {"bm{0,(bi + 1)}", "var_bm+6", 36, false, false, "matrix element, second part stacked"},
    {"^pa[0]", "var_cells+3", 22, false, false, "byte pointer through an element"},
    {"^pa[(bi + 0)]", "var_cells+4", 23, false, false, "byte pointer through a stacked index"},
    {"wv", "var_wv", 1234, true, false, "word variable"},
    {"pv", nullptr, 777, true, false, "permanent variable"},
    {"*wp", "var_wc0", 4321, true, false, "word pointer through a variable"},
    {"*WCL", "var_wc1", 4322, true, false, "word pointer through a label"},
    {"*(wp + 4)", "var_wc2", 4323, true, false, "word pointer through a stacked address"},
    {"wa[2]", "var_wa+4", 1102, true, true, "word element"},
    {"wa[bi]", "var_wa+2", 1101, true, true, "word element, variable index"},
    {"wa[(bi + 2)]", "var_wa+6", 1103, true, true, "word element, stacked index"},
    {"wm{1,2}", "var_wm+14", 1207, true, true, "word matrix element"},
    {"wm{(bi + 1),(bi + 0)}", "var_wm+10", 1205, true, true, "word matrix element, both stacked"},
    {"*qa[0]", "var_wc3", 4324, true, false, "word pointer through an element"},
    {"*qa[(bi + 0)]", "var_wc4", 4325, true, false, "word pointer through a stacked index"},
};

uint16_t swapped(uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); }

// Leaves the target's value in HL, read straight from memory.
std::string read_back(const Target& t) {
  if (!t.address)  // the permanent cell, through its pointer
    return "  LD HL,(var_pv)\n  LD A,(HL)\n  INC HL\n  LD H,(HL)\n  LD L,A\n";
  return t.word ? forms::word_at(t.address) : forms::byte_at(t.address);
}

uint16_t as_stored(const Target& t, uint16_t value) {
  if (!t.word) return value & 0xFF;
  return t.high_first ? swapped(value) : value;
}

// Puts the prelude's value back, straight into memory.
std::string restore(const Target& t) {
  const std::string v = std::to_string(as_stored(t, t.value));
  if (!t.address)
    return "  LD HL,(var_pv)\n  LD DE," + v + "\n  LD (HL),E\n  INC HL\n  LD (HL),D\n";
  if (!t.word) return "  LD A," + v + "\n  LD (" + std::string(t.address) + "),A\n";
  return "  LD HL," + v + "\n  LD (" + std::string(t.address) + "),HL\n";
}

struct Case {
  Profile profile;
  bool parenthesised;
};

class StoreForms : public ::testing::TestWithParam<Case> {};

std::vector<Case> all_cases() {
  std::vector<Case> cases;
  for (Profile p : kAllProfiles) {
    cases.push_back({p, false});
    cases.push_back({p, true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AllProfiles, StoreForms, ::testing::ValuesIn(all_cases()),
                         [](const auto& info) {
                           return profile_name(info.param.profile) +
                                  (info.param.parenthesised ? "_InParentheses" : "_WholeLine");
                         });

TEST_P(StoreForms, EveryTargetTakesEverySourceForm) {
  const bool inner = GetParam().parenthesised;
  forms::Batches batches;
  for (const Target& t : kTargets)
    for (const Form& s : forms::all_forms()) {
      const std::string assignment = std::string(t.text) + " = " + s.text;
      const std::string line = inner ? "r = (" + assignment + ")" : assignment;
      std::vector<forms::Program::Check> checks = {{read_back(t), as_stored(t, s.value)}};
      // The value passed on is the source's, as loaded.
      if (inner) checks.push_back({forms::word_at("var_r"), s.value});
      batches.next().row(line + "  [" + t.what + " | " + s.what + "]", line, checks, restore(t));
    }
  batches.run_and_check(GetParam().profile);
}

}  // namespace
}  // namespace e2e
