#include "vars/permanent.h"

#include <string>

#include "relocation.h"
#include "state.h"
#include "text.h"
#include "vars/declarations.h"

namespace kiv {

namespace {

// Fills the pointer with the cell's run address. The shells load the program
// anywhere, so the label is relocated by PROGRAM_ADDR (DE is not saved).
void write_pointer_fill(State& st, const std::string& name) {
  emit(st, {"  LD HL,Perm_", name});
  relocate_hl(st, KeepDe::No);
  emit(st, {"  LD (var_", name, "),HL"});
}

}  // namespace

void declare_permanent(State& st, std::string_view statement) {
  const std::string rest(after_blanks_view(rest_after_first_word_view(statement)));
  const std::string name = first_word(rest);
  const std::string_view initial = after_blanks_view(rest_after_first_word_view(rest));
  write_equate(st, name, 2);
  st.vars.append(name, ValueKind::Word, {VarType::Shape::Permanent});
  st.data.append("Perm_" + name + ":");
  st.data.append("  .dw " + std::string(initial));
  write_pointer_fill(st, name);
}

}  // namespace kiv
