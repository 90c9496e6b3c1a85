// if/endif, while/endwhile, for/next: generated labels and conditional jumps
// around the lines between, one stack per kind of block so that blocks nest.
#include "expr/control.h"

#include <string>

#include "diagnostics/next_step.h"
#include "errors.h"
#include "expr/comparison.h"
#include "state.h"
#include "statement.h"
#include "vars/stack_values.h"
#include "text.h"
#include "vars/assignment.h"
#include "vars/loads.h"
#include "vars/lookups.h"
#include "vars/operand.h"

namespace kiv {

namespace {

std::string while_label(std::string_view stem, int n, std::size_t depth) {
  return std::string(stem) + std::to_string(n) + "_" + std::to_string(depth);
}

// Leaves the condition's byte in A and jumps to `label` when it is zero.
void emit_condition_test(State& st, const Operand& condition, const std::string& label) {
  lda(st, condition);
  emit(st, "  CP 0");
  emit(st, st.profile.jump_z(label));
}

void emit_while_start(State& st) {
  ControlState& c = st.control;
  ++c.while_counter;
  c.while_label_line = st.line_number;
  emit(st, {while_label("while_start_", c.while_counter, c.while_stack.size()), ":"});
}

void emit_while_test(State& st, const Operand& condition, std::string_view written) {
  ControlState& c = st.control;
  c.while_label_line = -1;
  if (!condition.is_byte()) {
    report(st, kInvalidCondition);
    note_condition(st, "while", condition, written);
    return;
  }
  emit_condition_test(st, condition,
                      while_label("while_false_", c.while_counter, c.while_stack.size()));
  c.while_stack.push_back({c.while_counter, st.line_number});
}

// The words of "<var> = <start> <direction> <limit>" by position.
struct ForWords {
  std::string variable;
  bool up;
  std::string limit;
};

ForWords for_words(std::string_view rest) {
  std::string r2 = rest_after_first_word(rest);  // after the variable
  std::string r3 = rest_after_first_word(r2);    // after "="
  std::string r4 = rest_after_first_word(r3);    // after the start value
  return {first_word(rest), lower_case(first_word(r4)) == "to", rest_after_first_word(r4)};
}

bool is_stacked_operand(const Operand& o) { return o.form == OperandForm::Stacked; }

// The loop's variable and limit, classified where the loop ends.
struct LoopOperands {
  Operand variable, limit;
};

void emit_byte_loop_end(State& st, const ForLoop& loop, const LoopOperands& o) {
  const Operand& v = o.variable;
  const Operand& limit = o.limit;
  lda(st, v);
  emit(st, loop.up ? "  INC A" : "  DEC A");
  sta(st, v);
  // The store through a pointer variable reads the pointer through A; the
  // stepped value waits in D.
  if (!byte_store_keeps_a(v)) emit(st, "  LD A,D");
  emit(st, loop.up ? "  DEC A" : "  INC A");  // A holds the value before the step again
  emit(st, "  LD D,A");
  // The limit stays on the stack for the next round; HL and BC are free here.
  if (!is_stacked_operand(limit)) copy_stack_values(st, limit.pops, "BC");
  lda(st, limit);
  if (limit.is_stacked_byte()) emit(st, "  PUSH HL");  // the limit stays for the next round
  emit(st, "  CP D");
}

void emit_word_loop_end(State& st, const ForLoop& loop, const LoopOperands& o) {
  const Operand& v = o.variable;
  const Operand& limit = o.limit;
  ldhl(st, v);
  emit(st, loop.up ? "  INC HL" : "  DEC HL");
  // An element, pointer or permanent store changes HL: the stepped value is
  // kept across it.
  const bool keep = !word_store_keeps_hl(v);
  if (keep) emit(st, "  PUSH HL");
  sthl(st, v);
  if (keep) emit(st, "  POP HL");
  emit(st, loop.up ? "  DEC HL" : "  INC HL");
  if (limit.pops == 1) {
    // The comparison pops its limit operand; a copy goes under the old value
    // so that the limit itself stays on the stack for the next round.
    emit(st, "  POP DE");
    emit(st, "  PUSH DE");
    emit(st, "  PUSH DE");
  } else if (limit.pops == 2) {
    emit(st, "  POP DE");
    emit(st, "  POP BC");
    emit(st, "  PUSH BC");
    emit(st, "  PUSH DE");
    emit(st, "  PUSH BC");
    emit(st, "  PUSH DE");
  }
  emit(st, "  PUSH HL");
  (loop.up ? less : greater)(st, classify(st, "word"), limit, false);
  emit(st, "  POP HL");
  emit(st, "  LD A,0");
  emit(st, "  CP L");
}

// A loop variable is read and written every round, so it cannot take
// anything off the stack; the loop end changes A, D and, unless the variable
// is a plain one, HL and E, so a register limit naming one of them would not
// be read as written.
bool loop_refused(State& st, const Operand& v, const Operand& limit) {
  if (refuse_unreachable(st, {&v, &limit})) return true;
  const Registers plain = v.is_byte() ? kRegA | kRegD : kRegA | kRegDE | kRegHL;
  const Registers changed = v.form == OperandForm::Variable ? plain : kRegA | kRegDE | kRegHL;
  if (v.pops == 0 && !reads_changed_register(limit, changed)) return false;
  report(st, kInvalidVariableType);
  return true;
}

}  // namespace

void if_statement(State& st, const Operand& condition, std::string_view written,
                  bool whole_line) {
  if (!whole_line) report(st, kMustBeTop);
  if (!condition.is_byte()) {
    report(st, kInvalidCondition);
    note_condition(st, "if", condition, written);
    return;
  }
  ControlState& c = st.control;
  ++c.if_counter;
  c.if_stack.push_back({c.if_counter, st.line_number});
  emit_condition_test(st, condition, "if_not_true_" + std::to_string(c.if_counter));
}

// The true branch jumps over the else branch to the if's own end label; the
// false test lands after that jump.
void else_statement(State& st, bool whole_line) {
  if (!whole_line) report(st, kMustBeTop);
  ControlState& c = st.control;
  if (c.if_stack.empty()) {
    report(st, kGeneralFailure);
    note(st, "`else` stands between an `if` and its `endif`; no `if` is open here");
    return;
  }
  if (c.if_stack.back().else_line != 0) {
    report(st, kGeneralFailure);
    note(st, "the `if` of line " + std::to_string(c.if_stack.back().line) + " has its `else` at line " +
                 std::to_string(c.if_stack.back().else_line) +
                 "; for a further test write an `if` ... `endif` inside that `else`");
    return;
  }
  OpenBlock& b = c.if_stack.back();
  b.else_line = st.line_number;
  const std::string n = std::to_string(b.label);
  emit(st, st.profile.jump("if_end_" + n));
  emit(st, {"if_not_true_", n, ":"});
}

void endif_statement(State& st, bool whole_line) {
  if (!whole_line) report(st, kMustBeTop);
  ControlState& c = st.control;
  if (c.if_stack.empty()) {
    report(st, kGeneralFailure);
    note_stray_closing(st, Block::If);
    return;
  }
  const OpenBlock b = c.if_stack.back();
  c.if_stack.pop_back();
  emit(st, {b.else_line != 0 ? "if_end_" : "if_not_true_", std::to_string(b.label), ":"});
}

void while_start(State& st, bool whole_line) {
  if (!whole_line) report(st, kMustBeTop);
  // The start label each round jumps back to stands before the lines that
  // evaluate the condition, parenthesised or a bare byte.
  emit_while_start(st);
}

void while_test(State& st, const Operand& condition, std::string_view written,
                bool whole_line) {
  if (!whole_line) report(st, kMustBeTop);
  const std::string c(trimmed_view(written));
  if (st.control.while_label_line != st.line_number) {
    // No start label on this line: a while inside parentheses, refused.
    report(st, kInvalidCondition);
    return;
  }
  // A condition still in parentheses had no ")" and was never translated;
  // no condition at all is none either.
  if (c.empty() || c.front() == '(') {
    st.control.while_label_line = -1;
    report(st, kInvalidCondition);
    note(st, "the condition's `(` has no `)`");
    remember_refused_opening(st, Block::While);
    return;
  }
  emit_while_test(st, condition, c);
}

void endwhile_statement(State& st, bool whole_line) {
  if (!whole_line) report(st, kMustBeTop);
  ControlState& c = st.control;
  if (c.while_stack.empty()) {
    report(st, kGeneralFailure);
    note_stray_closing(st, Block::While);
    return;
  }
  const int n = c.while_stack.back().label;
  c.while_stack.pop_back();
  const std::size_t depth = c.while_stack.size();
  emit(st, st.profile.jump(while_label("while_start_", n, depth)));
  emit(st, {while_label("while_false_", n, depth), ":"});
}

// "for <variable> = <start> <direction> <limit>": the statement's operands
// at positions 0, 2 and 4. The loop end reads the variable and the limit
// as written.
void for_statement(State& st, const Statement& s) {
  const std::string rest = rest_after_first_word(s.text);
  const Operand& v = s.operand(0);
  if (loop_refused(st, v, s.operand(4))) {
    const ForWords w = for_words(rest);
    st.control.for_stack.push_back({w.variable, w.limit, w.up, -1, st.line_number});
    return;
  }
  // The start goes in as an assignment would put it, to the variable as meant.
  if (destination_lowered(st, v.text))
    assign(st, classify(st, lower_case(v.text)), s.operand(2), true);
  else
    assign(st, v, s.operand(2), true);
  const int n = take_loop_label(st);
  emit(st, {"forloop_", std::to_string(n), ":"});
  ForWords w = for_words(rest);
  st.control.for_stack.push_back({std::move(w.variable), std::move(w.limit), w.up, n, st.line_number});
}

void next_statement(State& st, std::string_view) {
  ControlState& c = st.control;
  if (c.for_stack.empty()) {
    report(st, kGeneralFailure);
    note_stray_closing(st, Block::For);
    return;
  }
  const ForLoop loop = c.for_stack.back();
  c.for_stack.pop_back();
  if (loop.label < 0) return;  // refused at its for, which wrote nothing
  // Classified here, not at the for: a name declared inside the loop counts.
  const LoopOperands o{classify(st, loop.variable), classify(st, loop.limit)};
  if (o.variable.is_byte())
    emit_byte_loop_end(st, loop, o);
  else
    emit_word_loop_end(st, loop, o);
  emit(st, st.profile.jump_nz("forloop_" + std::to_string(loop.label)));
  // The limit's values stay on the stack through the loop; they go now.
  for (int i = o.limit.pops; i > 0; --i) emit(st, "  POP HL");
}

}  // namespace kiv
