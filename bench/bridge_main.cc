// Turns a compiled .asm into text GNU as for Z80 takes, as kiv and the tests do,
// so that the speed script can time the assembler on our own output.
//   bridge_asm <in.asm> <out.s> <include-dir>
#include <fstream>
#include <iostream>
#include <sstream>

#include "bridge.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: bridge_asm <in.asm> <out.s> <include-dir>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const kiv::as::BridgeResult b = kiv::as::bridge(text.str(), {argv[3]});
  for (const kiv::as::BridgeError& e : b.errors) std::cerr << e.line << ": " << e.message << '\n';
  std::ofstream(argv[2], std::ios::binary) << b.text;
  return b.errors.empty() ? 0 : 1;
}
