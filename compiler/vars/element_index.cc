#include "vars/element_index.h"

#include <string>

#include "expr/mulemw.h"
#include "state.h"
#include "text.h"
#include "vars/element_ref.h"
#include "vars/loads.h"
#include "vars/lookups.h"
#include "vars/operands.h"

namespace kiv {

namespace {

// A pushed byte counts by its low byte only.
void clear_high_of_byte(State& st, const std::string& part, std::string_view clear) {
  if (part == "byte") emit(st, clear);
}

void take_into_hl(State& st, const std::string& part, Slot slot) {
  emit(st, slot == Slot::SavesHl ? "  EX (SP),HL" : "  POP HL");
  clear_high_of_byte(st, part, "  LD H,0");
}

void take_first_into_bc(State& st, const std::string& part, Slot slot) {
  if (slot == Slot::SavesHl) {
    emit(st, "  EX (SP),HL");
    emit(st, "  LD B,H");
    emit(st, "  LD C,L");
  } else {
    emit(st, "  POP BC");
  }
  clear_high_of_byte(st, part, "  LD B,0");
}

// The first dimension as declared. A dimension holding an element (already
// reported when declared) would be loaded through this very offset, without
// end for a matrix that names itself: it counts as 0 instead.
std::string first_dimension(const State& st, const std::string& matrix) {
  const VarType& type = type_of(st, matrix);
  std::string d1(type.is_matrix() ? std::string_view(type.first_dimension) : shape_word(type.shape));
  if (d1.find_first_of("{[") != std::string::npos) d1 = "0";
  return d1;
}

// first + second x d1. Step order: d1 into DE, second into HL, multiply,
// then add the first; a stacked second is multiplied straight from HL.
void matrix_offset(State& st, const ElementRef& e) {
  const bool first_stacked = is_stacked(e.index);
  const bool second_stacked = is_stacked(e.second);
  const std::string d1 = first_dimension(st, e.name);
  emit(st, "  PUSH DE");
  append_mulemw(st);
  if (first_stacked) emit(st, "  PUSH BC");  // sys_mulemw changes BC
  if (second_stacked) {
    emit(st, "  EX DE,HL");
    ldhl(st, d1);
  } else {
    ldhl(st, d1);
    emit(st, "  LD D,H");
    emit(st, "  LD E,L");
    ldhl(st, e.second);
  }
  emit(st, st.profile.call("sys_mulemw"));
  emit(st, "  EX DE,HL");
  if (first_stacked)
    emit(st, "  POP HL");
  else
    ldhl(st, e.index);
  emit(st, "  ADD HL,DE");
  emit(st, "  POP DE");
}

}  // namespace

void take_stacked_parts(State& st, const ElementRef& e, Slot slot) {
  if (!e.matrix) {
    if (is_stacked(e.index)) take_into_hl(st, e.index, slot);
    return;
  }
  // Both stacked: the first index lies on top (parts are pushed rightmost first).
  const bool first = is_stacked(e.index);
  const bool second = is_stacked(e.second);
  if (first && second) {
    take_first_into_bc(st, e.index, Slot::Freed);
    take_into_hl(st, e.second, slot);
  } else if (first) {
    take_first_into_bc(st, e.index, slot);
  } else if (second) {
    take_into_hl(st, e.second, slot);
  }
}

void element_number(State& st, const ElementRef& e) {
  if (e.matrix)
    matrix_offset(st, e);
  else if (!is_stacked(e.index))
    ldhl(st, e.index);
}

}  // namespace kiv
