// Assembles compiler output with Debian's GNU assembler for Z80, through the
// bridge, and keeps what is needed to point back into the text: the messages
// by line, and the address of each line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kiv::as {

struct Symbol {
  uint16_t value = 0;
  bool absolute = false;  // an equate; otherwise a program label
};

// One message of the bridge, the assembler or the linker.
struct Message {
  int line = 0;          // line of the given text; 0 when the message names none
  std::string text;      // as the tool wrote it, without its file and line
  std::string missing;   // an include file that was found nowhere
};

struct Assembly {
  bool ok = false;
  std::string messages;   // every message, offending lines quoted
  std::vector<Message> diagnostics;
  std::string source;     // the text as given
  std::string bridged;    // the text GNU as read
  uint16_t origin = 0;
  std::vector<uint8_t> image;  // the bytes from the origin on (the raw object)
  std::string intel_hex;       // the same bytes as Intel hex records from the origin
  std::map<std::string, Symbol> symbols;  // values as assembled
  // Assembled address of the first byte of each line of the given text that
  // made bytes, ordered by address.
  std::vector<std::pair<uint16_t, int>> line_addresses;

  const Symbol* symbol(const std::string& name) const;
  // The line of the given text whose bytes hold `address`, 0 when none does.
  int line_at(uint16_t address) const;
};

// Where the GNU tools are; found when the product was built, or on PATH.
struct Tools {
  std::string as, ld, objcopy, nm;
};
const Tools& default_tools();

struct AssembleOptions {
  std::vector<std::filesystem::path> include_path;  // for "#include name"
  const Tools* tools = nullptr;                     // default_tools() when null
};

Assembly assemble(const std::string& asm_text, const AssembleOptions& options);

}  // namespace kiv::as
