// Every operand form, with the value a program set up by kPrelude gives it,
// and a builder of programs whose rows check themselves: after each row the
// program compares the row's result with the model's and SP with its value
// before the row, and counts and names the rows that differ.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"

namespace e2e::forms {

struct Form {
  const char* text;
  uint16_t value;
  bool word;
  const char* what;
};

// Byte forms. Their values are distinct and below 64, so that a pair of them
// names a pixel of its own.
inline const std::vector<Form> kByteForms = {
    {"9", 9, false, "constant"},
    {"'!'", 33, false, "character"},
    {"NIN", 11, false, "label"},
    {"bv", 12, false, "variable"},
    {"(bv + 1)", 13, false, "stacked byte"},
    {"^bp", 14, false, "byte pointer through a variable"},
    {"^BCL", 15, false, "byte pointer through a label"},
    {"^(bp + 2)", 16, false, "byte pointer through a stacked address"},
    {"ba[2]", 18, false, "element, constant index"},
    {"ba[bi]", 17, false, "element, variable index"},
    {"ba[(bi + 2)]", 19, false, "element, stacked index"},
    {"ba[ba[0]]", 21, false, "element, nested index"},
    {"bm{1,2}", 37, false, "matrix element, constant parts"},
    {"bm{(bi + 0),(bi + 0)}", 34, false, "matrix element, both parts stacked"},
    {"bm{(bi + 1),bi}", 35, false, "matrix element, first part stacked"},
    {"bm{0,(bi + 1)}", 36, false, "matrix element, second part stacked"},
    {"^pa[0]", 22, false, "byte pointer through an element"},
    {"^pa[(bi + 0)]", 23, false, "byte pointer through an element, stacked index"},
};

// Word forms, values 256 and up, distinct.
inline const std::vector<Form> kWordForms = {
    {"1000", 1000, true, "constant"},
    {"300", 300, true, "short decimal above 255"},
    {"LABW", 2000, true, "label"},
    {"wv", 1234, true, "variable"},
    {"pv", 777, true, "permanent variable"},
    {"(wv + 1)", 1235, true, "stacked word"},
    {"*wp", 4321, true, "word pointer through a variable"},
    {"*WCL", 4322, true, "word pointer through a label"},
    {"*(wp + 4)", 4323, true, "word pointer through a stacked address"},
    {"wa[2]", 1102, true, "element, constant index"},
    {"wa[bi]", 1101, true, "element, variable index"},
    {"wa[(bi + 2)]", 1103, true, "element, stacked index"},
    {"wm{1,2}", 1207, true, "matrix element, constant parts"},
    {"wm{(bi + 1),(bi + 0)}", 1205, true, "matrix element, both parts stacked"},
    {"*qa[0]", 4324, true, "word pointer through an element"},
    {"*qa[(bi + 0)]", 4325, true, "word pointer through an element, stacked index"},
};

// Operator statements take their first operand in small letters, so a label
// there would name a variable.
inline bool has_capitals(const Form& f) {
  for (const char* c = f.text; *c; ++c)
    if (*c >= 'A' && *c <= 'Z') return true;
  return false;
}

inline std::vector<Form> all_forms() {
  std::vector<Form> all = kByteForms;
  all.insert(all.end(), kWordForms.begin(), kWordForms.end());
  return all;
}

// Declares and fills everything the forms read. Pointer cells: bp points at
// cells[0], BCL at cells[1]; wp at wc0, WCL at wc1; pa[i] at cells[3 + i],
// qa[i] at wc3 + i.
inline const char* const kPrelude =
    "NIN = 11\n"
    "LABW = 2000\n"
    "BCL = var_cells + 1\n"
    "WCL = var_wc1\n"
    "byte bv\n"
    "word wv\n"
    "byte bi\n"
    "barray ba 6\n"
    "warray wa 4\n"
    "bmatrix bm 3 3\n"
    "wmatrix wm 3 3\n"
    "word bp\n"
    "word wp\n"
    "barray cells 5\n"
    "word wc0\n"
    "word wc1\n"
    "word wc2\n"
    "word wc3\n"
    "word wc4\n"
    "warray pa 2\n"
    "warray qa 2\n"
    "perm_word pv 777\n"
    "word sb\n"
    "word r\n"
    "word bad\n"
    "word nbad\n"
    "bv = 12\n"
    "wv = 1234\n"
    "bi = 1\n"
    "ba[0] = 5\nba[1] = 17\nba[2] = 18\nba[3] = 19\nba[4] = 20\nba[5] = 21\n"
    "wa[0] = 1100\nwa[1] = 1101\nwa[2] = 1102\nwa[3] = 1103\n"
    "cells[0] = 14\ncells[1] = 15\ncells[2] = 16\ncells[3] = 22\ncells[4] = 23\n"
    "wc0 = 4321\nwc1 = 4322\nwc2 = 4323\nwc3 = 4324\nwc4 = 4325\n"
    "  LD HL,var_cells\n  LD (var_bp),HL\n"
    "  LD HL,var_wc0\n  LD (var_wp),HL\n"
    "pa[0] = CEL3\npa[1] = CEL4\nqa[0] = WCE3\nqa[1] = WCE4\n"
    "CEL3 = var_cells + 3\nCEL4 = var_cells + 4\nWCE3 = var_wc3\nWCE4 = var_wc4\n"
    "nbad = 0\n"
    "bad = 0\n";

// bm{r,c} = 30 + r + 3c, wm{r,c} = 1200 + r + 3c.
inline std::string matrix_fill() {
  std::string s;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const std::string at = "{" + std::to_string(r) + "," + std::to_string(c) + "} = ";
      s += "bm" + at + std::to_string(30 + r + 3 * c) + "\n";
      s += "wm" + at + std::to_string(1200 + r + 3 * c) + "\n";
    }
  return s;
}

// A program of rows. Each row is its KIV (and assembly) lines, the word
// variable or address its result is read from, and the model's result.
class Program {
 public:
  explicit Program(std::string extra_declarations = "")
      : head_(std::string(kPrelude) + matrix_fill() + extra_declarations) {}

  // A value the program checks after a row: `load` leaves it in HL.
  struct Check {
    std::string load;
    uint16_t expected;
  };

  // A row whose result is the word at `result` (an assembler expression).
  void row(const std::string& description, const std::string& lines, const std::string& result,
           uint16_t expected) {
    row(description, lines, {{"  LD HL,(" + result + ")\n", expected}});
  }

  // A row with several checks; `after` lines run once they are made.
  void row(const std::string& description, const std::string& lines,
           const std::vector<Check>& checks, const std::string& after = "") {
    const int k = static_cast<int>(rows_.size()) + 1;
    rows_.push_back(description);
    const std::string n = std::to_string(k);
    body_ += "  LD HL,0\n  ADD HL,SP\n  LD (var_sb),HL\n";
    body_ += lines;
    if (!lines.empty() && lines.back() != '\n') body_ += '\n';
    int c = 0;
    for (const Check& check : checks) {
      const std::string label = "rowv_" + n + "_" + std::to_string(++c);
      body_ += check.load + "  LD DE," + std::to_string(check.expected) +
               "\n  OR A\n  SBC HL,DE\n  JR Z," + label + "\n";
      body_ += fail(n);
      body_ += label + ":\n";
    }
    body_ += "  LD HL,0\n  ADD HL,SP\n  LD DE,(var_sb)\n  OR A\n  SBC HL,DE\n  JR Z,rows_" +
             n + "\n";
    body_ += fail(n);
    body_ += "  LD HL,(var_sb)\n  LD SP,HL\n";  // mend the stack for the rows after
    body_ += "rows_" + n + ":\n";
    body_ += after;
  }

  std::size_t size() const { return rows_.size(); }
  std::string source() const { return head_ + body_ + tail_; }
  // Lines after the rows (data the rows name, after a RET).
  void set_tail(std::string tail) { tail_ = std::move(tail); }

  // Runs the program; reports every row the program found wrong (by the
  // last one it names) and the number of them.
  void run_and_check(Profile p) const {
    SCOPED_TRACE(profile_name(p));
    RunResult r = compile_and_run(p, source());
    if (!r.ok()) return;
    const uint16_t bad = r.word("bad");
    EXPECT_EQ(r.word("nbad"), 0) << "last wrong row: "
                                 << (bad >= 1 && bad <= rows_.size() ? rows_[bad - 1] : "?");
  }

 private:
  static std::string fail(const std::string& n) {
    return "  LD HL,(var_nbad)\n  INC HL\n  LD (var_nbad),HL\n  LD HL," + n +
           "\n  LD (var_bad),HL\n";
  }

  std::string head_;
  std::string body_;
  std::string tail_;
  std::vector<std::string> rows_;
};

// Check loads: the byte or the word at an address.
inline std::string byte_at(const std::string& address) {
  return "  LD A,(" + address + ")\n  LD L,A\n  LD H,0\n";
}
inline std::string word_at(const std::string& address) {
  return "  LD HL,(" + address + ")\n";
}

// Every store target, with where it lies and what kPrelude put there.
struct Target {
  const char* text;
  const char* address;  // where the program reads it back
  uint16_t value;       // what kPrelude put there
  bool word;
  bool high_first;  // array and matrix words
  const char* what;
};

inline const Target kTargets[] = {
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

inline uint16_t swapped(uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); }

// Leaves the target's value in HL, read straight from memory.
inline std::string read_back(const Target& t) {
  if (!t.address)  // the permanent cell, through its pointer
    return "  LD HL,(var_pv)\n  LD A,(HL)\n  INC HL\n  LD H,(HL)\n  LD L,A\n";
  return t.word ? word_at(t.address) : byte_at(t.address);
}

inline uint16_t as_stored(const Target& t, uint16_t value) {
  if (!t.word) return value & 0xFF;
  return t.high_first ? swapped(value) : value;
}

// Puts the prelude's value back, straight into memory.
inline std::string restore(const Target& t) {
  const std::string v = std::to_string(as_stored(t, t.value));
  if (!t.address)
    return "  LD HL,(var_pv)\n  LD DE," + v + "\n  LD (HL),E\n  INC HL\n  LD (HL),D\n";
  if (!t.word) return "  LD A," + v + "\n  LD (" + std::string(t.address) + "),A\n";
  return "  LD HL," + v + "\n  LD (" + std::string(t.address) + "),HL\n";
}

// Rows go into programs of at most this many, so that each fits below the
// screen memory on every calculator.
inline constexpr std::size_t kRowsPerProgram = 45;

// Puts rows into programs of at most `rows_per_program` rows and runs each.
class Batches {
 public:
  explicit Batches(std::size_t rows_per_program = kRowsPerProgram,
                   std::string extra_declarations = "")
      : per_program_(rows_per_program), extra_(std::move(extra_declarations)), current_(extra_) {}
  Program& next() {
    if (current_.size() >= per_program_) {
      done_.push_back(current_);
      current_ = Program(extra_);
    }
    return current_;
  }
  void run_and_check(Profile p) {
    if (current_.size() > 0) done_.push_back(current_);
    current_ = Program(extra_);
    for (const Program& prog : done_) prog.run_and_check(p);
    done_.clear();
  }

 private:
  std::size_t per_program_;
  std::string extra_;
  Program current_;
  std::vector<Program> done_;
};

}  // namespace e2e::forms
