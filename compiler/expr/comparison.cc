// "==", "!=", ">", "<", ">=" and "<=": the first operand goes to D (DE for
// words), the second to A (HL), a shared routine sets L to 1 or 0, and the
// truth value is pushed.
#include "expr/comparison.h"

#include <span>
#include <string>

#include "data_section.h"
#include "errors.h"
#include "state.h"
#include "vars/loads.h"
#include "vars/lookups.h"
#include "vars/operand.h"

namespace kiv {

namespace {

// CP D works out second minus first, and zero means equal. LD leaves the flags alone, and only L
// is set, so H is not part of the answer.
constexpr std::string_view kTestEqualB[] = {
    "sys_test_equalb:", "  CP D",      "  JR NZ,equalb_no", "  LD L,1", "  JR equalb_end",
    "equalb_no:",       "  LD L,0",    "equalb_end:",       "  RET",
};

constexpr std::string_view kTestEqualW[] = {
    "sys_test_equalw:",  "  LD A,H",  "  CP D",  "  JR NZ,sys_equalw_no", "  LD A,L",
    "  CP E",            "  JR NZ,sys_equalw_no", "  LD L,1", "  JR sys_equalw_end",
    "sys_equalw_no:",    "  LD L,0",  "sys_equalw_end:",      "  RET",
};

// Some inner labels carry no colon; the assembler takes them from column one.
constexpr std::string_view kTestGreatB[] = {
    "sys_test_greatb:", "  CP D",   "  JR C,sys_greatb_no", "  LD L,0", "  JR sys_greatb_end",
    "sys_greatb_no",    "  LD L,1", "sys_greatb_end",       "  RET",
};

// Carry means the second operand is smaller, so the "no" label is the one that answers 1. For 300
// > 299 the high bytes are both 1, then 43 - 44 borrows and L becomes 1. Equal words never borrow
// and fall through to 0.
constexpr std::string_view kTestGreatW[] = {
    "sys_test_greatw:", "  LD A,H",  "  CP D",  "  JR C,sys_greatw_no", "  JR NZ,sys_greatw_yes",
    "  LD A,L",         "  CP E",    "  JR C,sys_greatw_no",            "sys_greatw_yes",
    "  LD L,0",         "  JR sys_greatw_end",  "sys_greatw_no",        "  LD L,1",
    "sys_greatw_end",   "  RET",
};

// Strict like the word routine: equal bytes (zero after the compare) give 0.
constexpr std::string_view kTestLessB[] = {
    "sys_test_lessb:",    "  CP D",        "  JR C,sys_lessb_no", "  JR Z,sys_lessb_no",
    "  LD L,1",           "  JR sys_lessb_end", "sys_lessb_no:",  "  LD L,0",
    "sys_lessb_end:",     "  RET",
};

// The low bytes decide only when the high bytes are equal. For 300 < 301 both high bytes are 1,
// then 45 - 44 gives neither carry nor zero, so L becomes 1; for 300 < 300 the zero flag leads to
// 0.
constexpr std::string_view kTestLessW[] = {
    "sys_test_lessw:", "  LD A,H",  "  CP D",  "  JR C,sys_lessw_no", "  JR NZ,sys_lessw_yes",
    "  LD A,L",        "  CP E",    "  JR C,sys_lessw_no",            "  JR Z,sys_lessw_no",
    "sys_lessw_yes:",  "  LD L,1",  "  JR sys_lessw_end",             "sys_lessw_no:",
    "  LD L,0",        "sys_lessw_end:", "  RET",
};

// The routines of "!=", "<=" and ">=" decide by the flags of one compare and
// return on them; LD keeps the flags. A word compare subtracts and adds DE
// back: HL is unchanged, the carry says HL < DE and the zero flag HL = DE.
constexpr std::string_view kTestNotEqualB[] = {
    "sys_test_noteqb:", "  CP D", "  LD L,0", "  RET Z", "  LD L,1", "  RET",
};

constexpr std::string_view kTestNotEqualW[] = {
    "sys_test_noteqw:", "  OR A", "  SBC HL,DE", "  ADD HL,DE", "  LD L,0", "  RET Z",
    "  LD L,1",         "  RET",
};

// first <= second: no borrow from second - first.
constexpr std::string_view kTestLessEqualB[] = {
    "sys_test_lesseqb:", "  CP D", "  LD L,0", "  RET C", "  LD L,1", "  RET",
};

constexpr std::string_view kTestLessEqualW[] = {
    "sys_test_lesseqw:", "  OR A", "  SBC HL,DE", "  ADD HL,DE", "  LD L,0", "  RET C",
    "  LD L,1",          "  RET",
};

// first >= second: second - first borrows or is zero.
constexpr std::string_view kTestGreatEqualB[] = {
    "sys_test_greateqb:", "  CP D", "  LD L,1", "  RET C", "  RET Z", "  LD L,0", "  RET",
};

constexpr std::string_view kTestGreatEqualW[] = {
    "sys_test_greateqw:", "  OR A", "  SBC HL,DE", "  ADD HL,DE", "  LD L,1", "  RET C",
    "  RET Z",            "  LD L,0", "  RET",
};

struct Routine {
  std::string_view name;
  // Lets append_once put the routine into the data section a single time, however many comparisons
  // call it.
  Flag flag;
  std::span<const std::string_view> lines;
};

// What a comparison operator calls for each operand kind.
struct Operator {
  Routine byte;
  Routine word;
  // Changes the numbers of later not labels, so flipping it alters the generated text even though
  // the comparison itself stays the same.
  bool advances_not_counter;
};

constexpr Operator kEqual = {{"sys_test_equalb", Flag::TestEqualB, kTestEqualB},
                             {"sys_test_equalw", Flag::TestEqualW, kTestEqualW}, false};
constexpr Operator kGreater = {{"sys_test_greatb", Flag::TestGreatB, kTestGreatB},
                               {"sys_test_greatw", Flag::TestGreatW, kTestGreatW}, true};
constexpr Operator kLess = {{"sys_test_lessb", Flag::TestLessB, kTestLessB},
                            {"sys_test_lessw", Flag::TestLessW, kTestLessW}, true};
constexpr Operator kNotEqual = {{"sys_test_noteqb", Flag::TestNotEqualB, kTestNotEqualB},
                                {"sys_test_noteqw", Flag::TestNotEqualW, kTestNotEqualW}, false};
constexpr Operator kLessEqual = {{"sys_test_lesseqb", Flag::TestLessEqualB, kTestLessEqualB},
                                 {"sys_test_lesseqw", Flag::TestLessEqualW, kTestLessEqualW}, false};
constexpr Operator kGreatEqual = {{"sys_test_greateqb", Flag::TestGreatEqualB, kTestGreatEqualB},
                                  {"sys_test_greateqw", Flag::TestGreatEqualW, kTestGreatEqualW},
                                  false};

void emit_word_compare(State& st, const Operand& first, const Operand& second,
                       const Routine& r) {
  // The first operand is loaded first because it lies on top when both are on the stack. The word
  // loop end in control.cc counts on this: it pushes the limit's copy, then the old loop value,
  // and compares "word" with the limit.
  ldhl(st, first);
  emit(st, "  LD D,H");
  emit(st, "  LD E,L");
  ldhl(st, second);
  emit(st, st.profile.call(r.name));
  emit(st, "  PUSH HL");
}

void emit_byte_compare(State& st, const Operand& first, const Operand& second,
                       const Routine& r) {
  lda(st, first);
  emit(st, "  LD D,A");
  lda(st, second);
  emit(st, st.profile.call(r.name));
  emit(st, "  PUSH HL");
}

Pushed compare(State& st, const Operator& o, const Operand& a, const Operand& b,
             bool whole_line) {
  if (whole_line) report(st, kAddError);
  const bool word = a.is_word() || b.is_word();
  if (refuse_unreachable(st, {&a, &b})) return Pushed::Byte;
  if (reads_changed_register(b, a.load_changes(word) | (word ? kRegDE : kRegD))) {
    report(st, kInvalidVariableType);
    return Pushed::Byte;
  }
  const Routine& r = word ? o.word : o.byte;
  st.data.append_once(r.flag, r.lines);
  if (word)
    emit_word_compare(st, a, b, r);
  else
    emit_byte_compare(st, a, b, r);
  // The not labels skip the numbers ">" and "<" take.
  if (o.advances_not_counter) ++st.control.not_counter;
  return Pushed::Byte;
}

}  // namespace

Pushed equal(State& st, const Operand& first, const Operand& second, bool whole_line) {
  return compare(st, kEqual, first, second, whole_line);
}

Pushed greater(State& st, const Operand& first, const Operand& second, bool whole_line) {
  return compare(st, kGreater, first, second, whole_line);
}

Pushed less(State& st, const Operand& first, const Operand& second, bool whole_line) {
  return compare(st, kLess, first, second, whole_line);
}

Pushed not_equal(State& st, const Operand& first, const Operand& second, bool whole_line) {
  return compare(st, kNotEqual, first, second, whole_line);
}

Pushed less_or_equal(State& st, const Operand& first, const Operand& second, bool whole_line) {
  return compare(st, kLessEqual, first, second, whole_line);
}

Pushed greater_or_equal(State& st, const Operand& first, const Operand& second, bool whole_line) {
  return compare(st, kGreatEqual, first, second, whole_line);
}

}  // namespace kiv
