// One emulated calculator: a Z80 (z80ex) with the emulator's memory map,
// the stand-in operating-system routines and a link port.
#pragma once

#include <z80ex/z80ex.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assembler.h"
#include "display.h"
#include "profile.h"

namespace kiv::emu {

struct RunOptions {
  std::vector<uint8_t> keys;            // what the key scans return, in order; then 0
  // Instead of 0: the scan after the last key ends the run, as a success.
  bool end_when_keys_run_out = false;
  uint8_t held_key = 0;                 // the byte at KEY_HELD ($8001), read by the link break test
  uint64_t max_tstates = 5'000'000;     // a program still running then has failed
  uint64_t max_steps = 0;               // instructions and routines; 0: no limit
  uint8_t variable_area_fill = 0xA5;    // start value of GRAPH_MEM / PLOTSSCREEN
  // Where the fill goes instead (1024 bytes), for a program that moves its
  // variables with var_loc; 0: the calculator's default variable area.
  uint16_t variable_area = 0;
  uint32_t interrupt_period = 20'000;   // T-states between timer interrupts
  // Sets the refresh register R and the phase of the timer interrupts, which
  // a real calculator leaves to chance: the same seed repeats a run.
  std::optional<uint32_t> seed;
};

// What a run cost. The program's own T-states are those of its instructions;
// the emulated system routines (and the shells' call and jump helpers) cost
// what the emulator estimates, not what the calculator spends, so they are
// counted apart, as are the timer interrupts.
struct RunStats {
  uint64_t steps = 0;             // instructions executed and routines called
  uint64_t program_tstates = 0;   // of the program's own instructions
  uint64_t system_calls = 0;      // calls into the emulated system routines
  uint64_t system_tstates = 0;    // their estimate, and the interrupts'
};

class LinkCable;
class Machine;
using Stub = void (*)(Machine&);

// Called before each instruction of the program itself runs, with its
// assembled address.
using StepObserver = std::function<void(uint16_t address)>;

using as::Assembly;
using as::Symbol;

class Machine {
 public:
  Machine(const Assembly& program, Profile profile, const RunOptions& options);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Plugs this calculator into one end (0 or 1) of a cable.
  void connect(LinkCable* cable, int end);

  bool running() const { return state_ == State::kRunning; }
  bool returned() const { return state_ == State::kReturned; }
  // The run ended at a key scan after the last key (end_when_keys_run_out).
  bool keys_ran_out() const { return state_ == State::kKeysRanOut; }
  const std::string& failure() const { return failure_; }  // the reason and where
  const std::string& fault() const { return fault_; }      // the reason alone
  // The assembled address of the last instruction of the program that ran
  // before the fault (or the end); false when none did.
  bool last_program_address(uint16_t& address) const;
  void observe(StepObserver observer) { observer_ = std::move(observer); }
  uint64_t tstates() const { return tstates_; }
  const RunStats& stats() const { return stats_; }

  // Executes one instruction, or one emulated routine.
  void step();
  void run();

  // For the emulated routines.
  const ProfileFacts& profile() const { return facts_; }
  Profile profile_id() const { return profile_; }
  uint8_t read(uint16_t addr) const { return memory_[addr]; }
  uint16_t read_word(uint16_t addr) const;
  void write(uint16_t addr, uint8_t value);
  uint16_t reg(Z80_REG_T r) const;
  void set_reg(Z80_REG_T r, uint16_t value);
  uint8_t a() const { return reg(regAF) >> 8; }
  void set_a(uint8_t value);
  void push(uint16_t value);
  uint16_t pop();
  void jump(uint16_t pc);  // the routine goes on there instead of returning
  void fail(const std::string& why);
  uint8_t next_key();
  // Keys the key scans return after those still waiting (a debugger or a
  // player pressing keys while the program runs).
  void press(const std::vector<uint8_t>& keys) {
    options_.keys.insert(options_.keys.end(), keys.begin(), keys.end());
  }
  // Key scans that found no key waiting, so far.
  size_t empty_key_scans() const { return empty_key_scans_; }
  Display& display() { return display_; }
  uint16_t program_base() const;  // the word at PROGRAM_ADDR
  uint16_t text_cursor() const { return text_cursor_; }
  uint16_t menu_cursor() const { return menu_cursor_; }
  bool inverse_text() const;

  // For the results.
  const std::vector<uint8_t>& memory() const { return memory_; }
  const Display& display() const { return display_; }
  const Assembly& program() const { return program_; }
  uint16_t load_address() const { return load_; }
  // The run-time address of a symbol: program labels moved with the program.
  bool address_of(const std::string& name, uint16_t& addr) const;

  // z80ex callbacks.
  uint8_t port_in(uint8_t port);
  void port_out(uint8_t port, uint8_t value);
  void memory_write(uint16_t addr, uint8_t value);

 private:
  enum class State { kRunning, kReturned, kKeysRanOut, kFailed };

  void fill_memory();
  void find_addresses();
  void load_program();
  void install_traps();
  bool in_program(uint16_t pc) const;
  bool executable(uint16_t pc) const;
  void call_stub(uint16_t pc);
  void after_instruction();
  void out_of_budget(const std::string& budget);
  std::string where() const;

  const Assembly& program_;
  Profile profile_;
  RunOptions options_;
  ProfileFacts facts_;
  Z80EX_CONTEXT* cpu_ = nullptr;
  std::vector<uint8_t> memory_;
  std::vector<Stub> traps_;  // by address
  Display display_;
  LinkCable* cable_ = nullptr;
  int cable_end_ = 0;
  uint8_t link_written_ = 0;
  uint8_t own_pull_ = 0;  // lines pulled when no cable is plugged in
  uint16_t load_ = 0, entry_ = 0, last_program_pc_ = 0;
  uint16_t text_cursor_ = 0, menu_cursor_ = 0, program_addr_ = 0;
  size_t next_key_ = 0;
  size_t empty_key_scans_ = 0;
  bool redirected_ = false;
  State state_ = State::kRunning;
  std::string failure_, fault_;
  StepObserver observer_;
  RunStats stats_;
  bool program_ran_ = false;
  uint64_t tstates_ = 0, next_interrupt_ = 0, steps_ = 0;
};

}  // namespace kiv::emu
