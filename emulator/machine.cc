/*
 * Runs one assembled program on an emulated Z80 and records how the run ended and what it cost.
 * The constructor fills memory, resolves addresses, loads the image and installs traps, then sets
 * the registers, so a load error leaves the machine already failed and step() does nothing. Each
 * step looks at PC: the return sentinel ends the run, a trapped address calls an emulated routine,
 * and program or interrupt handler code goes to z80ex, whose callbacks come back here for memory
 * and ports. Interrupts, stack bounds and budgets are checked afterwards. state_ leaves kRunning
 * once and is never set back.
 */
#include "machine.h"

#include <cstdio>

#include "entry_points.h"
#include "layout.h"
#include "link_cable.h"
#include "memory_map.h"
#include "os_stubs.h"

namespace kiv::emu {
namespace {

Z80EX_BYTE on_read(Z80EX_CONTEXT*, Z80EX_WORD addr, int, void* m) {
  return static_cast<Machine*>(m)->read(addr);
}
void on_write(Z80EX_CONTEXT*, Z80EX_WORD addr, Z80EX_BYTE value, void* m) {
  static_cast<Machine*>(m)->memory_write(addr, value);
}
// The Z80 puts a full 16-bit address on the bus for port access; only the low byte selects the
// port here.
Z80EX_BYTE on_port_in(Z80EX_CONTEXT*, Z80EX_WORD port, void* m) {
  return static_cast<Machine*>(m)->port_in(port & 0xFF);
}
void on_port_out(Z80EX_CONTEXT*, Z80EX_WORD port, Z80EX_BYTE value, void* m) {
  static_cast<Machine*>(m)->port_out(port & 0xFF, value);
}
// In interrupt mode 1, set at the start, the CPU ignores this byte and calls $0038. In mode 0, $FF
// is RST $38, which leads to the same handler.
Z80EX_BYTE on_int_read(Z80EX_CONTEXT*, void*) { return 0xFF; }

std::string hex4(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "$%04X", v & 0xFFFF);
  return buf;
}

// Emulated routines cost about what a short ROM routine would.
constexpr int kStubTstates = 100;

constexpr uint16_t kHeldKey = 0x8001;

}  // namespace

Machine::Machine(const Assembly& program, Profile profile, const RunOptions& options)
    : program_(program),
      profile_(profile),
      options_(options),
      facts_(facts(profile)),
      memory_(0x10000, 0),
      traps_(0x10000, nullptr),
      display_(facts_.text_columns, 8, facts_.screen_width) {
  // The CPU must exist before the loading steps, because fail() reads PC and SP through where().
  // The callbacks keep the raw `this`, so the object must stay at one address.
  cpu_ = z80ex_create(on_read, this, on_write, this, on_port_in, this, on_port_out, this,
                      on_int_read, this);
  // The order matters: the fill would overwrite the held key that find_addresses() stores, and
  // load_program() needs load_ and program_addr_ from find_addresses().
  fill_memory();
  find_addresses();
  load_program();
  install_traps();
  z80ex_reset(cpu_);
  set_reg(regSP, layout(profile_).stack_top);
  // Leaves SP at stack_top - 2, the highest value the underflow check accepts while the program
  // runs. The program's last RET pops this word into PC.
  push(map::kReturnSentinel);
  set_reg(regPC, entry_);
  set_reg(regIY, map::kFlagBase);
  set_reg(regIM, 1);
  set_reg(regIFF1, 1);
  set_reg(regIFF2, 1);
  next_interrupt_ = options_.interrupt_period;
  // The TI-83 system leaves its ROM page bit set in port 0.
  if (facts_.wiring == LinkWiring::kTi83Style) link_written_ = kTi83RomPageBit;
  if (options_.seed) {
    const uint32_t seed = *options_.seed;
    set_reg(regR, seed & 0x7F);
    set_reg(regR7, seed & 0x80);
    // The first interrupt falls between 1 and interrupt_period T-states. With seed 1 and a period
    // of 20000, 2654435761 % 20000 is 15761, so it comes at 15762.
    if (options_.interrupt_period > 0) next_interrupt_ = 1 + (seed * 2654435761u) % options_.interrupt_period;
  }
}

Machine::~Machine() { z80ex_destroy(cpu_); }

// Unused ROM reads as $FF, so a string read through an unrelocated label
// never ends and shows up.
void Machine::fill_memory() {
  for (uint32_t a = 0; a < map::kRomEnd; ++a) memory_[a] = 0xFF;
  memory_[map::kInterruptHandler] = 0xFB;      // EI
  memory_[map::kInterruptHandler + 1] = 0xED;  // RETI
  memory_[map::kInterruptHandler + 2] = 0x4D;
  const Layout& l = layout(profile_);
  const uint32_t from = options_.variable_area ? options_.variable_area : l.variable_area;
  const uint32_t size = options_.variable_area ? 0x400 : l.variable_area_size;
  for (uint32_t a = from; a < from + size; ++a)
    memory_[a] = options_.variable_area_fill;
}

void Machine::find_addresses() {
  const Layout& l = layout(profile_);
  // A zero load address in the layout means the program runs where it was assembled.
  load_ = l.load ? l.load : program_.origin;
  text_cursor_ = l.text_cursor;
  menu_cursor_ = l.pen;
  program_addr_ = l.program_addr;
  // The shells' link break test reads the held key at 8001h.
  if (facts_.relocated) memory_[kHeldKey] = options_.held_key;
  // Layouts with real entry points keep the cursor addresses set above; otherwise symbols may
  // replace them.
  if (l.real_entry_points) return;
  // The stand-ins name their own cells.
  uint16_t key = 0;
  if (address_of("KEY_HELD", key)) memory_[key] = options_.held_key;
  // address_of() leaves its output alone when the name is unknown, so if both names are missing
  // the layout's address stays.
  if (!address_of("CURSOR_ROW", text_cursor_)) address_of("CURROW", text_cursor_);
  if (!address_of("CURSOR_X", menu_cursor_)) address_of("PENCOL", menu_cursor_);
  address_of("PROGRAM_ADDR", program_addr_);
}

void Machine::load_program() {
  const std::vector<uint8_t>& image = program_.image;
  const Layout& l = layout(profile_);
  const uint16_t start = l.load ? l.load : program_.origin;
  // The sum is wider than 16 bits, so a large image cannot wrap past the test. code_end is
  // exclusive: an image may end right before it.
  if (load_ < map::kShellLoadAddress || load_ + image.size() > l.code_end)
    return fail("the program does not fit between " + hex4(start) + " and " + hex4(l.code_end) +
                " (origin " + hex4(load_) + ", " + std::to_string(image.size()) + " bytes)");
  for (size_t i = 0; i < image.size(); ++i) memory_[load_ + i] = image[i];
  entry_ = load_;
  if (facts_.relocated) {
    if (!program_addr_) return fail("PROGRAM_ADDR is not defined");
    // Stores the load address low byte first, as the word program_base() returns and the shell
    // transfers add to their operands. A load at $9000 stores $00, then $90.
    memory_[program_addr_] = load_ & 0xFF;
    memory_[program_addr_ + 1] = load_ >> 8;
  }
  if (facts_.starts_with_title) {
    size_t i = 0;
    while (i < image.size() && image[i] != 0) ++i;
    if (i == image.size()) return fail("the program has no zero-ended title");
    // Execution starts after the title's zero. For the title bytes "HI", 0, i is 2 and the entry
    // is load_ + 3.
    entry_ = static_cast<uint16_t>(load_ + i + 1);
  }
}

void Machine::install_traps() {
  if (layout(profile_).real_entry_points) {
    // A routine name that find_stub() doesn't know leaves a null trap, so step() reports a jump
    // there instead of calling it.
    for (const EntryPoint& e : entry_points(profile_)) traps_[e.address] = find_stub(e.routine);
    return;
  }
  for (const auto& [name, symbol] : program_.symbols) {
    // Relative labels are skipped because their assembled value is not their run-time address and
    // could fall in the trap range by chance.
    if (!symbol.absolute || symbol.value < map::kTrapStart || symbol.value >= map::kTrapEnd)
      continue;
    if (Stub stub = find_stub(name)) traps_[symbol.value] = stub;
  }
  // This address lies below the trap area, so the symbol loop cannot install it.
  if (facts_.relocated) traps_[map::kApdReset] = find_stub("apd_reset");
}

bool Machine::address_of(const std::string& name, uint16_t& addr) const {
  const Symbol* s = program_.symbol(name);
  if (!s) return false;
  addr = s->value;
  // Only relative symbols move with the program: a label assembled at $0012 and loaded at $9000
  // gives $9012.
  if (!s->absolute && facts_.relocated) addr = static_cast<uint16_t>(addr + load_);
  return true;
}

void Machine::connect(LinkCable* cable, int end) {
  cable_ = cable;
  cable_end_ = end;
}

uint16_t Machine::read_word(uint16_t addr) const {
  // The high byte's address wraps, so a word at $FFFF takes its high byte from $0000.
  return static_cast<uint16_t>(memory_[addr] | memory_[static_cast<uint16_t>(addr + 1)] << 8);
}

void Machine::write(uint16_t addr, uint8_t value) { memory_write(addr, value); }

void Machine::memory_write(uint16_t addr, uint8_t value) {
  // Both CPU writes and the emulated routines' writes come through here, so either can end the
  // run.
  if (addr < map::kRomEnd)
    return fail("write to ROM at " + hex4(addr) + " (the value " + std::to_string(value) + ")");
  memory_[addr] = value;
}

uint16_t Machine::reg(Z80_REG_T r) const { return z80ex_get_reg(cpu_, r); }
void Machine::set_reg(Z80_REG_T r, uint16_t value) { z80ex_set_reg(cpu_, r, value); }
void Machine::set_a(uint8_t value) {
  set_reg(regAF, static_cast<uint16_t>(value << 8 | (reg(regAF) & 0xFF)));
}

void Machine::push(uint16_t value) {
  uint16_t sp = static_cast<uint16_t>(reg(regSP) - 2);
  set_reg(regSP, sp);
  write(sp, value & 0xFF);
  write(static_cast<uint16_t>(sp + 1), value >> 8);
}

uint16_t Machine::pop() {
  uint16_t sp = reg(regSP);
  set_reg(regSP, static_cast<uint16_t>(sp + 2));
  return read_word(sp);
}

void Machine::jump(uint16_t pc) {
  set_reg(regPC, pc);
  redirected_ = true;
}

void Machine::fail(const std::string& why) {
  // Only the first failure is kept. Later ones, such as a stack check after a routine has already
  // failed, change nothing.
  if (state_ != State::kRunning) return;
  state_ = State::kFailed;
  fault_ = why;
  failure_ = why + " (" + where() + ")";
  // Releases the lines, or the calculator at the other end would keep seeing them low after this
  // one has stopped. The other ways a run ends do the same.
  if (cable_) cable_->pull(cable_end_, 0);
}

std::string Machine::where() const {
  if (!cpu_) return "before the start";
  std::string at = "PC=" + hex4(reg(regPC)) + " SP=" + hex4(reg(regSP)) + " after " +
                   std::to_string(tstates_) + " T-states";
  uint16_t pc = reg(regPC);
  // When PC is outside the program, as after a wild jump, the last program instruction is reported
  // instead, converted back to its assembled address.
  if (!in_program(pc)) pc = last_program_pc_;
  if (in_program(pc)) at += ", in the program at " + hex4(pc - load_ + program_.origin);
  return at;
}

bool Machine::last_program_address(uint16_t& address) const {
  if (!program_ran_) return false;
  address = static_cast<uint16_t>(last_program_pc_ - load_ + program_.origin);
  return true;
}

uint8_t Machine::next_key() {
  if (next_key_ < options_.keys.size()) return options_.keys[next_key_++];
  // The state changes inside a routine here, so call_stub() then skips the return and PC stays at
  // the routine's address.
  if (options_.end_when_keys_run_out) {
    state_ = State::kKeysRanOut;
    if (cable_) cable_->pull(cable_end_, 0);
    return 0;
  }
  ++empty_key_scans_;
  return 0;
}

uint16_t Machine::program_base() const { return read_word(program_addr_); }

bool Machine::inverse_text() const { return memory_[map::kFlagBase + 5] & 0x08; }

uint8_t Machine::port_in(uint8_t port) {
  if (port != facts_.link_port) return 0xFF;
  // Without a cable only this calculator's own pull lowers a line: own_pull_ = 1 gives lines = 2.
  uint8_t lines = cable_ ? cable_->lines() : static_cast<uint8_t>(3 & ~own_pull_);
  return port_reading(facts_.wiring, lines, link_written_);
}

void Machine::port_out(uint8_t port, uint8_t value) {
  if (port != facts_.link_port) return;
  // Checked before anything is stored, so a refused write changes neither the remembered value nor
  // the lines.
  if (!keeps_rom_page(facts_.wiring, value)) {
    char buf[120];
    std::snprintf(buf, sizeof buf,
                  "the write of $%02X to port %u clears bit 4, the ROM page bit the system relies on",
                  value, port);
    return fail(buf);
  }
  link_written_ = value;
  own_pull_ = lines_pulled(facts_.wiring, value);
  if (cable_) cable_->pull(cable_end_, own_pull_);
}

bool Machine::in_program(uint16_t pc) const {
  return pc >= load_ && pc < load_ + program_.image.size();
}

bool Machine::executable(uint16_t pc) const {
  return in_program(pc) ||
         (pc >= map::kInterruptHandler && pc < map::kInterruptHandler + 3);
}

void Machine::call_stub(uint16_t pc) {
  redirected_ = false;
  traps_[pc](*this);
  // The CALL that reached the trap left its return address on the stack, and popping it acts as
  // the routine's RET. A routine that used jump() has set PC itself, and one that ended the run
  // must not move it.
  if (state_ == State::kRunning && !redirected_) set_reg(regPC, pop());
  tstates_ += kStubTstates;
  ++stats_.steps;
  ++stats_.system_calls;
  stats_.system_tstates += kStubTstates;
}

void Machine::step() {
  if (state_ != State::kRunning) return;
  uint16_t pc = reg(regPC);
  // Tested first because the sentinel lies below kRomEnd and would otherwise be reported as a jump
  // out of the program.
  if (pc == map::kReturnSentinel) {
    state_ = State::kReturned;
    if (cable_) cable_->pull(cable_end_, 0);
    return;
  }
  if (traps_[pc]) {
    call_stub(pc);
  } else if (!layout(profile_).real_entry_points && pc >= map::kTrapStart && pc < map::kTrapEnd) {
    return fail("call of " + hex4(pc) + " in the trap area, which has no emulated routine");
  } else if (!executable(pc) && pc < map::kRomEnd && layout(profile_).real_entry_points) {
    return fail("execution left the program: jump to " + hex4(pc) +
                " in ROM, which has no emulated routine (a system routine not served here, an "
                "unrelocated address, or an unbalanced stack at a RET?)");
  } else if (!executable(pc)) {
    return fail("execution left the program: jump to " + hex4(pc) +
                " (an unrelocated address, or an unbalanced stack at a RET?)");
  } else {
    if (in_program(pc)) {
      last_program_pc_ = pc;
      program_ran_ = true;
      if (observer_) observer_(static_cast<uint16_t>(pc - load_ + program_.origin));
    }
    const bool own = in_program(pc);
    uint64_t spent = 0;
    do {
      // z80ex_step() may stop after a prefix byte, with a nonzero op type. Looping until it is
      // zero keeps a prefixed instruction whole, counted as one step and never split by an
      // interrupt.
      spent += z80ex_step(cpu_);
    } while (z80ex_last_op_type(cpu_) != 0);
    tstates_ += spent;
    ++stats_.steps;
    (own ? stats_.program_tstates : stats_.system_tstates) += spent;
  }
  after_instruction();
}

void Machine::after_instruction() {
  if (tstates_ >= next_interrupt_) {
    // The deadline moves on even when the CPU cannot accept the interrupt, so a tick that falls
    // while interrupts are off is lost, not held back.
    next_interrupt_ += options_.interrupt_period;
    if (z80ex_int_possible(cpu_)) {
      const int spent = z80ex_int(cpu_);
      tstates_ += spent;
      stats_.system_tstates += spent;
    }
  }
  uint16_t sp = reg(regSP);
  const Layout& l = layout(profile_);
  if (sp < l.stack_limit) return fail("stack overflow");
  // The final RET raises SP to stack_top with PC at the sentinel, which is the one permitted case
  // above the starting level.
  if (sp > l.stack_top - 2 && reg(regPC) != map::kReturnSentinel)
    return fail("stack underflow: the program popped its own return address");
  if (tstates_ > options_.max_tstates)
    return out_of_budget(std::to_string(options_.max_tstates) + " T-states");
  // steps_ advances only when a limit is set; stats_.steps is the count that is always kept.
  if (options_.max_steps && ++steps_ > options_.max_steps)
    out_of_budget(std::to_string(options_.max_steps) + " steps");
}

// Why a program may still be running when its budget is spent.
void Machine::out_of_budget(const std::string& budget) {
  std::string why = "the program did not return within " + budget;
  // A HALT with interrupts disabled can never be woken by the timer, so the message names it as
  // the likely cause.
  if (z80ex_doing_halt(cpu_) && !reg(regIFF1)) why += "; halted with interrupts off";
  if (empty_key_scans_ > 0)
    why += "; the key script ran out (" + std::to_string(empty_key_scans_) + " scans returned 0)";
  fail(why);
}

void Machine::run() {
  while (running()) step();
}

}  // namespace kiv::emu
