/*
 * Builds the pieces of assembly text that whole programs are joined from, choosing macro calls for
 * relocated profiles and plain calls to labels for the others.
 */
#include "hand_written.h"

#include "compile.h"
#include "target_facts.h"

namespace e2e {

std::string header(Profile p) {
  // The compiler's own header, taken from the compile of an empty program.
  const kiv::CompileResult r = kiv::compile_source(p, "");
  std::string text;
  for (const std::string& line : r.lines) {
    text += line + "\n";
    // The marker line itself is kept, so the caller's code follows it directly.
    if (line == "; CODE") break;
  }
  return text;
}

std::string call(Profile p, const std::string& label) {
  return facts(p).relocated ? "  CALL_(" + label + ")\n" : "  CALL " + label + "\n";
}

std::string jump(Profile p, const std::string& label) {
  return facts(p).relocated ? "  JUMP_(" + label + ")\n" : "  JP " + label + "\n";
}

std::string os_call(Profile p, const std::string& shell_name, const std::string& os_name) {
  return facts(p).relocated ? "  ROM_CALL(" + shell_name + ")\n" : "  CALL " + os_name + "\n";
}

std::string relocate_hl(Profile p) {
  // DE is saved around the addition, but the carry flag is not.
  return facts(p).relocated ? "  PUSH DE\n  LD DE,(PROGRAM_ADDR)\n  ADD HL,DE\n  POP DE\n" : "";
}

}  // namespace e2e
