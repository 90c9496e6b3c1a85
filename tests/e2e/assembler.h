// Assembles compiler output with Debian's GNU assembler for Z80, through the
// bridge and the stand-in include files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "profile.h"

namespace e2e {

struct Symbol {
  uint16_t value = 0;
  bool absolute = false;  // an equate; otherwise a program label
};

struct Assembly {
  bool ok = false;
  std::string messages;   // assembler and linker messages, offending lines quoted
  Profile profile = Profile::TI85;
  std::string source;     // the text as given
  std::string bridged;    // the text GNU as read
  uint16_t origin = 0;
  std::vector<uint8_t> image;  // the bytes from the origin on (the raw object)
  std::string intel_hex;       // the same bytes as Intel hex records from the origin
  std::map<std::string, Symbol> symbols;  // values as assembled

  const Symbol* symbol(const std::string& name) const;
};

Assembly assemble_only(Profile profile, const std::string& asm_text);

}  // namespace e2e
