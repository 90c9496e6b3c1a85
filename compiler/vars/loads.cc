#include "vars/loads.h"

#include <string>

#include "errors.h"
#include "relocation.h"
#include "state.h"
#include "text.h"
#include "vars/elements.h"
#include "vars/operand.h"
#include "vars/operands.h"
#include "vars/pointer_loads.h"

namespace kiv {

namespace {

// A permanent variable holds its cell's address; lda and sta reach the
// cell's low byte through it, keeping HL as the variable form does.
void permanent_cell_lda(State& st, std::string_view name) {
  emit(st, "  PUSH HL");
  emit(st, {"  LD HL,(var_", name, ")"});
  emit(st, "  LD A,(HL)");
  emit(st, "  POP HL");
}

void permanent_cell_sta(State& st, std::string_view name) {
  emit(st, "  PUSH HL");
  emit(st, {"  LD HL,(var_", name, ")"});
  emit(st, "  LD (HL),A");
  emit(st, "  POP HL");
}

// Numbers, characters, registers and labels are pasted into the instruction
// as written; so, for lda and sta, is a word pointer, which they do not know.
bool pasted(const Operand& o) {
  switch (o.form) {
    case OperandForm::Constant:
    case OperandForm::Character:
    case OperandForm::Register:
    case OperandForm::Label:
      return true;
    default:
      return false;
  }
}
bool pasted_by_byte_forms(const Operand& o) {
  return pasted(o) || o.form == OperandForm::WordPointer;
}

// The operand as the loads see it. An element whose parts cannot be reached
// (see Operand::reachable) is refused before any line is written; this also
// bounds how deep the element forms, which load their indices through these
// translators, call in.
struct Classified {
  Operand op;
  bool refused;
};

Classified classified(State& st, std::string_view text) {
  Classified c{classify(st, text), false};
  c.refused = refuse_unreachable(st, {&c.op});
  return c;
}

// A permanent variable, or an element or pointer form that names one. A
// plain variable's entry was looked up by classify already.
bool names_permanent(const State& st, const Operand& o) {
  if (o.form == OperandForm::Permanent) return true;
  if (o.form == OperandForm::Variable) return false;
  return is_permanent(st, o.text);
}

bool is_word_on_stack(const Operand& o) { return o.form == OperandForm::Stacked && o.text == "word"; }

}  // namespace

void lda(State& st, std::string_view text) {
  const auto [o, refused] = classified(st, text);
  if (!refused) lda(st, o);
}

void lda(State& st, const Operand& o) {
  const std::string& op = o.text;
  if (o.form == OperandForm::BytePointer) {
    byte_pointer_load(st, drop_first_char(op));
  } else if (pasted_by_byte_forms(o)) {
    emit(st, {"  LD A,", op});
  } else if (o.is_element()) {
    element_lda(st, op);
  } else if (is_word_on_stack(o)) {
    report(st, kInvalidVariableType);  // a word on the stack does not fit in A
  } else if (o.form == OperandForm::Stacked) {
    emit(st, "  POP HL");
    emit(st, "  ld A,L");
  } else if (o.form == OperandForm::Permanent) {
    permanent_cell_lda(st, op);
  } else {
    emit(st, {"  LD A,(var_", op, ")"});
  }
}

void ldhl(State& st, std::string_view text) {
  const auto [o, refused] = classified(st, text);
  if (!refused) ldhl(st, o);
}

void ldhl(State& st, const Operand& o) {
  const std::string& op = o.text;
  if (o.form == OperandForm::WordPointer) {
    word_pointer_load(st, drop_first_char(op));
  } else if (names_permanent(st, o)) {
    word_pointer_load(st, op);
  } else if (o.form == OperandForm::BytePointer) {
    byte_pointer_load(st, drop_first_char(op));
  } else if (o.is_byte()) {
    lda(st, o);
    emit(st, "  LD H,0");
    emit(st, "  LD L,A");
  } else if (pasted(o)) {
    emit(st, {"  LD HL,", op});
  } else if (o.is_element()) {
    element_ldhl(st, op);
  } else if (is_word_on_stack(o)) {
    emit(st, "  POP HL");
  } else {
    emit(st, {"  LD HL,(var_", op, ")"});
  }
}

// "byte" and "word" as store targets name variables.
void sta(State& st, std::string_view text) {
  const auto [o, refused] = classified(st, text);
  if (!refused) sta(st, o);
}

void sta(State& st, const Operand& o) {
  const std::string& op = o.text;
  if (o.form == OperandForm::BytePointer) {
    byte_pointer_store(st, drop_first_char(op));
  } else if (pasted_by_byte_forms(o)) {
    emit(st, {"  LD ", op, ",A"});
  } else if (o.is_element()) {
    element_sta(st, op);
  } else if (o.form == OperandForm::Permanent) {
    permanent_cell_sta(st, op);
  } else {
    emit(st, {"  LD (var_", op, "),A"});
  }
}

void sthl(State& st, std::string_view text) {
  const auto [o, refused] = classified(st, text);
  if (!refused) sthl(st, o);
}

void sthl(State& st, const Operand& o) {
  const std::string& op = o.text;
  if (o.form == OperandForm::WordPointer) {
    word_pointer_store(st, drop_first_char(op));
  } else if (names_permanent(st, o)) {
    word_pointer_store(st, op);
  } else if (o.form == OperandForm::BytePointer) {
    byte_pointer_store(st, drop_first_char(op));
  } else if (pasted(o)) {
    emit(st, {"  LD ", op, ",HL"});
  } else if (o.is_element()) {
    element_sthl(st, op);
  } else {
    emit(st, {"  LD (var_", op, "),HL"});
  }
}

void string_address(State& st, std::string_view text) {
  const std::string op = first_word(text);
  if (type_of(st, op).is(VarType::Shape::StringConstant)) {
    // A constant lies inside the program: the shells relocate its label.
    emit(st, {"  LD HL,", op});
    relocate_hl(st, KeepDe::Yes);
  } else if (op == "word") {
    emit(st, "  POP HL");
  } else {
    emit(st, {"  LD HL,var_", op});
  }
}

}  // namespace kiv
