/*
 * Holds copies of a stopped machine's memory, display and registers and answers queries about
 * them. Variable accessors add the "var_" prefix, resolve the name through address() and read the
 * copied memory. Both picture functions share one template, so their strings can be compared
 * directly.
 */
#include "run.h"

#include <gtest/gtest.h>

#include "machine.h"
#include "screen.h"

namespace e2e {

RunResult::RunResult(std::string error, std::string console, std::string asm_text)
    : error_(std::move(error)), console_(std::move(console)), asm_text_(std::move(asm_text)) {}

RunResult::RunResult(const Machine& m, std::string console)
    : error_(m.returned() ? "" : m.failure()),
      console_(std::move(console)),
      asm_text_(m.program().source),
      assembly_{m.program(), m.profile_id()},
      load_(m.load_address()),
      memory_(m.memory()),
      display_(m.display()),
      af_(m.reg(regAF)),
      hl_(m.reg(regHL)),
      tstates_(m.tstates()) {}

bool RunResult::has_symbol(const std::string& symbol) const {
  return assembly_.symbol(symbol) != nullptr;
}

uint16_t RunResult::address(const std::string& symbol) const {
  const Symbol* s = assembly_.symbol(symbol);
  if (!s) {
    // The failure is non-fatal: the test goes on, and callers read from address 0.
    ADD_FAILURE() << "the program defines no symbol " << symbol;
    return 0;
  }
  // On a relocated profile a label with value $10 loaded at $9000 resolves to $9010; absolute
  // symbols keep their value.
  bool moved = !s->absolute && facts(assembly_.profile).relocated;
  return static_cast<uint16_t>(moved ? s->value + load_ : s->value);
}

uint16_t RunResult::mem_word(uint16_t addr) const {
  // The cast wraps the second byte's address, so a word at $FFFF takes its high byte from 0.
  return static_cast<uint16_t>(memory_[addr] | memory_[static_cast<uint16_t>(addr + 1)] << 8);
}

uint8_t RunResult::byte(const std::string& var) const { return mem(address("var_" + var)); }

uint16_t RunResult::word(const std::string& var) const { return mem_word(address("var_" + var)); }

uint8_t RunResult::byte_element(const std::string& var, int index) const {
  return mem(static_cast<uint16_t>(address("var_" + var) + index));
}

uint16_t RunResult::word_element(const std::string& var, int index) const {
  // Elements are two bytes wide: index 3 starts 6 bytes in.
  uint16_t at = static_cast<uint16_t>(address("var_" + var) + 2 * index);
  return static_cast<uint16_t>(memory_[at] << 8 | memory_[static_cast<uint16_t>(at + 1)]);
}

std::string RunResult::string(const std::string& var) const {
  std::string s;
  // Stops after 256 characters if no zero byte turns up; the 16-bit address wraps within memory.
  for (uint16_t at = address("var_" + var); memory_[at] && s.size() < 256; ++at)
    s += static_cast<char>(memory_[at]);
  return s;
}

bool RunResult::pixel(int x, int row) const {
  return screen_pixel(facts(assembly_.profile), memory_, display_, x, row);
}

namespace {

template <typename IsSet>
std::string picture(Profile p, const IsSet& is_set) {
  std::string out;
  for (int row = 0; row < Display::kPixelRows; ++row) {
    for (int x = 0; x < facts(p).screen_width; ++x) out += is_set(x, row) ? '#' : '.';
    out += '\n';
  }
  return out;
}

}  // namespace

std::string RunResult::screen_picture() const {
  return picture(assembly_.profile, [&](int x, int row) { return pixel(x, row); });
}

std::string picture_of(const Pixels& on, Profile p) {
  return picture(p, [&](int x, int row) { return on.count({x, row}) > 0; });
}

}  // namespace e2e
