/*
 * Assembles text with the profile's include path.
 */
#include "program.h"

#include "stand_ins.h"

namespace e2e {

Assembly assemble_only(Profile profile, const std::string& asm_text) {
  Assembly a;
  // Fills only the base part; profile is still TI85 here.
  static_cast<kiv::as::Assembly&>(a) = kiv::as::assemble(asm_text, {kiv::emu::include_path(profile)});
  a.profile = profile;
  return a;
}

}  // namespace e2e
