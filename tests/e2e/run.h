// The outcome of running a program: what it left in memory, on the screen
// and in the registers.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "display.h"
#include "e2e_names.h"
#include "program.h"

namespace e2e {

// Pixels by (x, row), row 0 at the top of the screen.
using Pixels = std::set<std::pair<int, int>>;

// The picture screen_picture() shows when exactly these pixels are set on
// the profile's screen.
std::string picture_of(const Pixels& on, Profile p);

class RunResult {
 public:
  // A run that never started (the compile or the assembly failed).
  explicit RunResult(std::string error, std::string console = "", std::string asm_text = "");
  // Takes the state of a machine that has stopped.
  RunResult(const Machine& m, std::string console);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // KIV variables by name (var_<name>). Word variables are low byte first,
  // word array elements high byte first.
  uint8_t byte(const std::string& var) const;
  uint16_t word(const std::string& var) const;
  uint8_t byte_element(const std::string& var, int index) const;
  uint16_t word_element(const std::string& var, int index) const;
  std::string string(const std::string& var) const;  // zero-ended

  // Any symbol at its run-time address (program labels moved with the
  // program); fails the test when the symbol is unknown.
  uint16_t address(const std::string& symbol) const;
  bool has_symbol(const std::string& symbol) const;
  uint8_t mem(uint16_t addr) const { return memory_[addr]; }
  uint16_t mem_word(uint16_t addr) const;  // low byte first

  // The screen: row 0 is the top row of the display.
  bool pixel(int x, int row) const;
  std::string screen_picture() const;  // '#' and '.' rows, for messages
  const std::string& transcript() const { return display_.transcript(); }
  std::string text_line(int row) const { return display_.line(row); }
  const std::vector<DisplayEvent>& display_events() const { return display_.events(); }

  // Registers when the program returned.
  uint8_t a() const { return static_cast<uint8_t>(af_ >> 8); }
  uint16_t hl() const { return hl_; }
  uint64_t tstates() const { return tstates_; }

  const std::string& console() const { return console_; }   // the compiler's
  const std::string& asm_text() const { return asm_text_; }  // the compiled program
  const Assembly& assembly() const { return assembly_; }

 private:
  std::string error_;
  std::string console_, asm_text_;
  Assembly assembly_;
  uint16_t load_ = 0;
  std::vector<uint8_t> memory_ = std::vector<uint8_t>(0x10000, 0);
  Display display_{21, 8, 128};
  uint16_t af_ = 0, hl_ = 0;
  uint64_t tstates_ = 0;
};

}  // namespace e2e
