// The assignment, inc/dec and first_byte/last_byte: statements built
// directly on the four loads and stores.
#include <string>

#include "state.h"
#include "text.h"
#include "vars/elements.h"
#include "vars/loads.h"
#include "vars/operands.h"
#include "vars/strings.h"

namespace kiv {

namespace {


// ^word or *word: the address was pushed by a parenthesised part.
bool has_stacked_address(std::string_view operand) {
  return is_pointer(operand) && operand.substr(1) == "word";
}

// How many values reaching the operand's place takes off the stack: a pushed
// address, or the pushed index parts of an element.
int address_pops(std::string_view operand) {
  return has_stacked_address(operand) ? 1 : stacked_index_count(operand);
}

// Loading the operand takes a value off the stack.
bool pops_stack(std::string_view operand) { return is_stacked(operand) || address_pops(operand) > 0; }

bool is_string(const State& st, std::string_view operand) {
  const std::string type = type_of(st, operand);
  return type == "constr" || type == "barray";
}

// Parts are translated rightmost first, so a pushed destination address lies
// above whatever the source pushed. Swapping the two lets the source be popped
// first, as the loads expect.
void swap_stack_top(State& st) {
  emit(st, "  POP HL");
  emit(st, "  EX (SP),HL");
  emit(st, "  PUSH HL");
}

// A destination with two pushed index parts (first on top) lies above the
// pushed source: bring the source to the top, keeping the two parts in order.
void raise_third_value(State& st) {
  emit(st, "  POP HL");
  emit(st, "  POP DE");
  emit(st, "  EX (SP),HL");
  emit(st, "  EX DE,HL");
  emit(st, "  EX (SP),HL");
  emit(st, "  PUSH HL");
  emit(st, "  PUSH DE");
}

// inc/dec read and write the same operand: keep a second copy of what its
// address takes off the stack (one pushed value, or two index parts).
void duplicate_stack_values(State& st, int count) {
  if (count == 1) {
    emit(st, "  POP HL");
    emit(st, "  PUSH HL");
    emit(st, "  PUSH HL");
  } else if (count == 2) {
    emit(st, "  POP HL");
    emit(st, "  POP DE");
    emit(st, "  PUSH DE");
    emit(st, "  PUSH HL");
    emit(st, "  PUSH DE");
    emit(st, "  PUSH HL");
  }
}

// HL into a destination of either kind. A byte destination takes the low
// byte only, so the byte after it is never overwritten.
void store_word_value(State& st, std::string_view destination) {
  if (kind_of(st, destination) == 'w') {
    sthl(st, destination);
    return;
  }
  emit(st, "  LD A,L");
  sta(st, destination);
}

}  // namespace

char assign(State& st, std::string_view statement, bool top) {
  const std::string destination = first_word(statement);
  const std::string source = first_word(rest_after_first_word(rest_after_first_word(statement)));

  if (destination.find('[') == std::string::npos && source.find('[') == std::string::npos &&
      (is_string(st, destination) || is_string(st, source))) {
    string_copy(st, destination, source);
    return 'n';
  }
  if (pops_stack(source)) {
    const int destination_pops = address_pops(destination);
    if (destination_pops == 1) swap_stack_top(st);
    if (destination_pops == 2) raise_third_value(st);
  }

  if (kind_of(st, source) == 'w' || kind_of(st, destination) == 'w') {
    ldhl(st, source);
    store_word_value(st, destination);
    if (!top) emit(st, "  PUSH HL");
    return 'w';
  }
  lda(st, source);
  sta(st, destination);
  if (!top) {
    emit(st, "  LD H,0");
    emit(st, "  LD L,A");
    emit(st, "  PUSH HL");
  }
  return 'b';
}

void inc_dec(State& st, std::string_view text, bool increment) {
  const std::string op = first_word(text);
  duplicate_stack_values(st, address_pops(op));
  if (kind_of(st, op) == 'w') {
    ldhl(st, op);
    emit(st, increment ? "  INC HL" : "  DEC HL");
    sthl(st, op);
  } else {
    lda(st, op);
    emit(st, increment ? "  INC A" : "  DEC A");
    sta(st, op);
  }
}

char first_last_byte(State& st, std::string_view text, bool high) {
  ldhl(st, text);
  emit(st, high ? "  LD A,H" : "  LD A,L");
  emit(st, "  LD H,0");
  emit(st, "  LD L,A");
  emit(st, "  PUSH HL");
  return 'b';
}

}  // namespace kiv
