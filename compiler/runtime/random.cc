#include "runtime/random.h"

#include <string_view>

#include "errors.h"
#include "state.h"
#include "vars/declarations.h"
#include "vars/loads.h"
#include "vars/operand.h"
#include "vars/permanent.h"

namespace kiv {

namespace {

// seed := (seed rotated left by 3) + $7415, kept in var_sys_seed and HL.
// The store line is spelled unlike its neighbours (capital LD, two blanks);
// the assembler reads both alike, and the routine's lines are kept exactly so
// that compiled programs stay the same byte for byte.
constexpr std::string_view kSysRandom2[] = {
    "",
    "sys_random2:",
    "   ld hl,(var_sys_seed)",
    "",
    "   ld   a,h",
    "   add  a,a                     ;Set highest bit of seed to carry",
    "   rl   l                       ;rotate L left (C<=L<=C)",
    "   rl   h                       ;rotate H left (C<=L<=C)",
    "   add  a,a                     ;Set second highest bit of seed to carry",
    "   rl   l",
    "   rl   h",
    "   add  a,a",
    "   rl   l",
    "   rl   h",
    "   ld   bc,$7415",
    "   add  hl,bc                   ;Add $7415 to HL",
    "  LD (var_sys_seed),hl",
    "   ret",
};

// R counts the instructions run since the calculator started, which differs
// from run to run; it changes between the two reads.
constexpr std::string_view kMixRefresh[] = {
    "  LD A,R", "  XOR L", "  LD L,A", "  LD A,R", "  XOR H", "  LD H,A",
};

}  // namespace

// The stored seed lives in the program so that save_rand carries the sequence
// into the next run; the working seed is an ordinary variable.
void get_rand(State& st) {
  if (st.data.has(Flag::Random)) return;
  declare_permanent(st, "perm_word sys_rseed 10");
  declare_word(st, "word sys_seed");
  ldhl(st, classify(st, "sys_rseed"));
  if (st.profile.seed_mixes_refresh)
    for (std::string_view line : kMixRefresh) emit(st, line);
  sthl(st, classify(st, "sys_seed"));
  st.data.append_once(Flag::Random, kSysRandom2);
}

Pushed rand_statement(State& st, bool whole_line) {
  if (whole_line) {
    report(st, kInvalidVariableType);
    return Pushed::Word;
  }
  emit(st, st.profile.call("sys_random2"));
  ldhl(st, classify(st, "sys_seed"));
  emit(st, "  PUSH HL");
  return Pushed::Word;
}

void save_rand(State& st) {
  ldhl(st, classify(st, "sys_seed"));
  sthl(st, classify(st, "sys_rseed"));
}

}  // namespace kiv
