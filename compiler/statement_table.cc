/*
 * Holds the constant table that ties each operator and keyword to its check and its translation,
 * and the lookups that read it. Three small builders fill the rows: op for operators, key for
 * statements with a handler, fixed for statements that are only set lines per target. The row for
 * disp is written out by hand because key cannot set where its operands stand, and its handler
 * goes on to a second table, keyed by mode. A word is found through an index over the rows, and a
 * compile-time check guards their order and uniqueness.
 */
#include "statement_table.h"

#include "diagnostics/statement_checks.h"
#include "errors.h"
#include "expr/arithmetic.h"
#include "expr/comparison.h"
#include "expr/control.h"
#include "name_index.h"
#include "runtime/graphics.h"
#include "runtime/keyboard.h"
#include "runtime/link.h"
#include "runtime/random.h"
#include "runtime/text_output.h"
#include "state.h"
#include "statement.h"
#include "vars/assignment.h"
#include "vars/declarations.h"
#include "vars/header_names.h"
#include "vars/loads.h"
#include "vars/operand.h"
#include "vars/permanent.h"
#include "vars/strings.h"

namespace kiv {

namespace {

// Handlers that leave nothing on the stack end with this value. Since a handler's result tells its
// caller what is there, returning it after pushing something would misreport the stack.
constexpr Pushed kNone = Pushed::Nothing;

// An operator row: its operands are the first word (lower-cased, unless it
// is one of the header's capital names) and the last word of the statement.
template <Pushed (*translate)(State&, const Operand&, const Operand&, bool)>
Pushed binary(State& st, const Statement& s) {
  // The translator is a template argument, so binary<add> and the others are each a plain function
  // whose address fits Handler. Operand 1 is the last word of the statement: `X and   junk  w`
  // hands over x and w, and the word between them is passed over. The kind returned is the
  // translator's own answer, which is why operator rows say Yields::Operands.
  return translate(st, s.operand(0), s.operand(1), s.top);
}

// A statement without a value that reads its whole text.
template <void (*translate)(State&, std::string_view)>
Pushed whole_statement(State& st, const Statement& s) {
  // The translator gets the text and no classified operands, so it has to find its words itself.
  // perm_byte and perm_word share one translator, and the text is all that differs between their
  // calls.
  translate(st, s.text);
  return kNone;
}

// Operators are offered on every target and have no shape letters, because their operands are
// found by position. The defaults suit two operands and a kind taken from them; only the row for
// "=" replaces both the check and the operand rule.
constexpr StatementRow op(std::string_view word, Handler handler,
                          LineCheck check = check_operation,
                          OperandWords words = OperandWords::Operation) {
  // The empty braces leave the lines blank for every target, as a row with a handler must have
  // them. The operand rule is passed on explicitly: left out, it would fall back to Shape, and the
  // empty shape would yield no operands for the handler to read.
  return {word, WordKind::Operator, Yields::Operands, kEveryTarget, "", handler, {}, check, nullptr, words};
}

// Leaving out the check means that the checks drawn from the operand letters run, so those letters
// must match what the handler reads by index. A check given here replaces them altogether. Only
// while passes a step to run before its parenthesised parts.
constexpr StatementRow key(std::string_view word, Yields yields, TargetSet targets,
                           OperandShape operands, Handler handler, LineCheck check = nullptr,
                           BeforeParts before_parts = nullptr) {
  // The operand rule is not given, so it stays at Shape: operand(0) is the word after the keyword,
  // and operand numbers count shape letters. In "vwvwv" for `for x = 1 to w` the values are
  // therefore operands 0, 2 and 4.
  return {word, WordKind::Keyword, yields, targets, operands, handler, {}, check, before_parts};
}

// An inline statement's lines by family of targets: the three shells share
// theirs (for a few the TI-85 has none), the TI-83 and the TI-86 each have
// their own. A target with no lines does not offer the statement.
struct FamilyLines {
  std::string_view shells = {};  // ZShell, OShell-82 and Ash
  std::string_view ti83 = {};
  std::string_view ti86 = {};
  // Narrows the shells' lines only; the TI-83 and TI-86 lines do not depend on it. altgraph_on
  // uses it to leave the TI-85 out while keeping its text in the shells' field.
  TargetSet shell_targets = kShellTargets;  // the shells that offer it
};

// An inline statement: no operand, a few fixed lines per target.
constexpr StatementRow fixed(std::string_view word, const FamilyLines& f) {
  // Both results start empty and are filled target by target, so a target without text keeps a
  // blank entry and stays out of the set.
  PerTarget<std::string_view> lines{};
  TargetSet targets = {};
  for (Target t : kTargets) {
    // The two systems are picked out first, so the shell set is asked only about the remaining
    // targets. For apd_reset, which has shell text alone, the TI-83 and TI-86 get their empty
    // defaults and the shells get the CALL line.
    const std::string_view l = t == Target::TI83   ? f.ti83
                               : t == Target::TI86 ? f.ti86
                               : f.shell_targets.has(t) ? f.shells
                                                        : std::string_view();
    lines[index_of(t)] = l;
    // The set of targets is worked out from the text, so the two cannot disagree. writeto_lcd has
    // no shell text, which leaves just the TI-83 and TI-86 in its set. Adding text for a family is
    // enough to offer the statement there.
    if (!l.empty()) targets = targets.with(t);
  }
  // The null handler marks the row as one translated by its lines. The empty shape says that it
  // reads no operands, and the null check leaves it to the shape's checks.
  return {word, WordKind::Keyword, Yields::Nothing, targets, "", nullptr, lines, nullptr, nullptr};
}

// These are what a row promises, while kNone is what a handler returns. They are separate types
// that the compiler does not compare, so a handler and its row's yields have to be kept in step by
// hand.
constexpr Yields kNothing = Yields::Nothing;
constexpr Yields kByte = Yields::Byte;
constexpr Yields kWord = Yields::Word;

// The modes are compared as written; a mode no row names writes nothing.
constexpr DispMode kDispModes[] = {
    {"text", "bbs", [](State& st, const Statement& s) { disp_text(st, s.operand(0), s.operand(1), s.operand(2)); }},
    {"menu", "bbs", [](State& st, const Statement& s) { disp_menu(st, s.operand(0), s.operand(1), s.operand(2)); }},
    {"hex", "u", [](State& st, const Statement& s) { disp_hex(st, s.operand(0)); }},
    {"deci", "u", [](State& st, const Statement& s) { disp_deci(st, s.operand(0)); }},
    {"char_m", "k", [](State& st, const Statement& s) { disp_char_m(st, s.operand(0)); }},
    {"char_tx", "k", [](State& st, const Statement& s) { disp_char_tx(st, s.operand(0)); }},
    {"char_tr", "k", [](State& st, const Statement& s) { disp_char_tr(st, s.operand(0)); }},
};

// Works in two steps: it refuses a disp inside parentheses, then passes the statement to the
// translator of its mode. Both ways out return kNone, in agreement with the row, since disp leaves
// no value for an enclosing statement to use.
Pushed disp_statement(State& st, const Statement& s) {
  if (!s.top) {
    report(st, kMustBeTop);
    return kNone;
  }
  // word1 is the mode, and the operands are counted after it: `disp text 1 2 s` gives the
  // translator 1, 2 and s as operands 0 to 2. The lookup can return null, so it is tested before
  // the call through the pointer.
  if (const DispMode* m = find_disp_mode(s.word1)) m->translate(st, s);
  return kNone;
}

// The shells and the TI-86 keep their system flags at fixed IY offsets; the
// TI-83 names them. scroll_on/off write "$0D": a bare "0D" reads as decimal 0
// and would flip a bit of the wrong flag byte.
constexpr StatementRow kRows[] = {
    op("=", [](State& st, const Statement& s) { return assign(st, s.operand(0), s.operand(1), s.top); },
       check_assignment, OperandWords::Assignment),
    op("*", binary<multiply>),
    op("/", binary<divide>),
    op("mod", binary<modulo>),
    op("+", binary<add>),
    op("-", binary<subtract>),
    op("==", binary<equal>),
    op(">", binary<greater>),
    op("<", binary<less>),
    op("!=", binary<not_equal>),
    op("<=", binary<less_or_equal>),
    op(">=", binary<greater_or_equal>),
    op("and", binary<logical_and>),
    op("or", binary<logical_or>),

    key("not", kByte, kEveryTarget, "v", [](State& st, const Statement& s) { return not_statement(st, s.operand(0), s.top); }),
    key("if", kNothing, kEveryTarget, "c", [](State& st, const Statement& s) { if_statement(st, s.operand(0), s.rest_trimmed, s.top); return kNone; }),
    key("else", kNothing, kEveryTarget, "", [](State& st, const Statement& s) { else_statement(st, s.top); return kNone; }),
    key("endif", kNothing, kEveryTarget, "", [](State& st, const Statement& s) { endif_statement(st, s.top); return kNone; }),
    key("while", kNothing, kEveryTarget, "c", [](State& st, const Statement& s) { while_test(st, s.operand(0), s.rest_trimmed, s.top); return kNone; },
        nullptr, [](State& st, const Statement&) { while_start(st, true); }),
    key("endwhile", kNothing, kEveryTarget, "", [](State& st, const Statement& s) { endwhile_statement(st, s.top); return kNone; }),
    key("for", kNothing, kEveryTarget, "vwvwv", [](State& st, const Statement& s) { for_statement(st, s); return kNone; }, check_for),
    key("next", kNothing, kEveryTarget, "", whole_statement<next_statement>, check_next),
    key("goto", kNothing, kEveryTarget, "p", [](State& st, const Statement& s) { emit(st, st.profile.jump(s.rest)); return kNone; }),
    key("gosub", kNothing, kEveryTarget, "p", [](State& st, const Statement& s) { emit(st, st.profile.call(s.rest)); return kNone; }),

    key("byte", kNothing, kEveryTarget, "", whole_statement<declare_byte>, check_scalar_declaration),
    key("word", kNothing, kEveryTarget, "", whole_statement<declare_word>, check_scalar_declaration),
    key("barray", kNothing, kEveryTarget, "nz", whole_statement<declare_barray>),
    key("warray", kNothing, kEveryTarget, "nz", whole_statement<declare_warray>),
    key("bmatrix", kNothing, kEveryTarget, "nzz", whole_statement<declare_bmatrix>),
    key("wmatrix", kNothing, kEveryTarget, "nzz", whole_statement<declare_wmatrix>),
    key("string", kNothing, kEveryTarget, "nz", whole_statement<declare_string>),
    key("perm_byte", kNothing, kEveryTarget, "nr", whole_statement<declare_permanent>),
    key("perm_word", kNothing, kEveryTarget, "nr", whole_statement<declare_permanent>),
    key("var_loc", kNothing, kEveryTarget, "p", [](State& st, const Statement& s) {
      // The rest of the line becomes the area as written, and the offset restarts at zero with it.
      // The two belong together: an offset kept from the previous area would be carried into the
      // new one.
      st.area = s.rest;
      st.offset = 0;
      // Counted on every var_loc, even one that names the area already in use, so a change in this
      // number means that the statement was met and not that the text differs.
      ++st.area_moves;
      return kNone;
    }),

    key("lda", kNothing, kEveryTarget, "v", [](State& st, const Statement& s) { lda(st, s.operand(0)); return kNone; }),
    key("sta", kNothing, kEveryTarget, "v", [](State& st, const Statement& s) { sta(st, s.operand(0)); return kNone; }),
    key("ldhl", kNothing, kEveryTarget, "v", [](State& st, const Statement& s) { ldhl(st, s.operand(0)); return kNone; }),
    key("sthl", kNothing, kEveryTarget, "v", [](State& st, const Statement& s) { sthl(st, s.operand(0)); return kNone; }),
    key("inc", kNothing, kEveryTarget, "v", [](State& st, const Statement& s) { inc_dec(st, s.operand(0), true); return kNone; }),
    key("dec", kNothing, kEveryTarget, "v", [](State& st, const Statement& s) { inc_dec(st, s.operand(0), false); return kNone; }),
    key("first_byte", kByte, kEveryTarget, "v", [](State& st, const Statement& s) { return first_last_byte(st, s.operand(0), true); }),
    key("last_byte", kByte, kEveryTarget, "v", [](State& st, const Statement& s) { return first_last_byte(st, s.operand(0), false); }),
    key("page", kNothing, kEveryTarget, "v", [](State& st, const Statement& s) {
      // OUT (5),A sends the accumulator, so the operand has to be loaded before that line is
      // written. The load is the same routine that the lda statement uses.
      lda(st, s.operand(0));
      emit(st, "  OUT (5),A");
      return kNone;
    }),

    key("constr", kNothing, kEveryTarget, "nr", [](State& st, const Statement& s) { constr(st, s.word1, s.rest_after_word1()); return kNone; }),
    key("length", kWord, kEveryTarget, "s", [](State& st, const Statement& s) { return length(st, s.operand(0)); }),
    key("concatstr", kNothing, kEveryTarget, "ss", [](State& st, const Statement& s) { concatstr(st, s.operand(0), s.operand(1)); return kNone; }),
    key("sub", kNothing, kEveryTarget, "ssvv", [](State& st, const Statement& s) {
      // The arguments follow the letters "ssvv", two strings and then two values: `sub s t 1 n`
      // passes s, t, 1 and n. Changing the order in one place means changing it in the other.
      sub(st, s.operand(0), s.operand(1), s.operand(2), s.operand(3));
      return kNone;
    }),

    key("readkey", kByte, kEveryTarget, "", [](State& st, const Statement& s) { return readkey(st, s.top); }),
    key("waitkey", kByte, kEveryTarget, "", [](State& st, const Statement& s) { return waitkey(st, s.top); }),
    key("transkey", kByte, kEveryTarget, "wv", [](State& st, const Statement& s) { return transkey(st, s.word1, s.operand(1), s.top); }),
    key("locate_t", kNothing, kEveryTarget, "bb", [](State& st, const Statement& s) { locate_t(st, s.operand(0), s.operand(1)); return kNone; }),
    key("locate_m", kNothing, kEveryTarget, "bb", [](State& st, const Statement& s) { locate_m(st, s.operand(0), s.operand(1)); return kNone; }),
    {"disp", WordKind::Keyword, kNothing, kEveryTarget, "", disp_statement, {}, check_disp, nullptr, OperandWords::Disp},

    key("get_rand", kNothing, kEveryTarget, "", [](State& st, const Statement&) { get_rand(st); return kNone; }),
    key("rand", kWord, kEveryTarget, "", [](State& st, const Statement& s) { return rand_statement(st, s.top); }),
    key("save_rand", kNothing, kEveryTarget, "", [](State& st, const Statement&) { save_rand(st); return kNone; }),

    key("pt_on", kNothing, kEveryTarget, "bb", [](State& st, const Statement& s) { point(st, PointMode::On, s.operand(0), s.operand(1), s.top); return kNone; }),
    key("pt_off", kNothing, kEveryTarget, "bb", [](State& st, const Statement& s) { point(st, PointMode::Off, s.operand(0), s.operand(1), s.top); return kNone; }),
    key("pt_xor", kNothing, kEveryTarget, "bb", [](State& st, const Statement& s) { point(st, PointMode::Xor, s.operand(0), s.operand(1), s.top); return kNone; }),
    key("sprite", kNothing, kEveryTarget, "bbv", [](State& st, const Statement& s) { sprite(st, s.operand(0), s.operand(1), s.operand(2), s.top); return kNone; }),
    key("circle", kNothing, kEveryTarget, "bbb", [](State& st, const Statement& s) { circle(st, s.operand(0), s.operand(1), s.operand(2)); return kNone; }),

    key("send_byte", kNothing, kEveryTarget, "v", [](State& st, const Statement& s) { send_byte(st, s.operand(0), s.top); return kNone; }),
    key("get_byte", kByte, kEveryTarget, "", [](State& st, const Statement& s) { return get_byte(st, s.top); }),

    fixed("cls", {"  ROM_CALL(CLEARLCD)", "  CALL sys_clrlcdfull", "  CALL sys_clrlcdfull"}),
    fixed("cleartext", {"  ROM_CALL(CLEARTEXT)", "  CALL SYS_CLRSCRN", "  CALL SYS_CLRSCRN"}),
    fixed("normal", {"  RES 3,(IY+05)", "  RES textinverse,(IY+textflags)", "  RES 3,(IY+05)"}),
    fixed("reverse", {"  SET 3,(IY+05)", "  SET textinverse,(IY+textflags)", "  SET 3,(IY+05)"}),
    fixed("alttext_on", {"  SET 1,(IY+$0D)", "  SET APPTEXTSAVE,(IY+APPFLAGS)", "  SET 1,(IY+$0D)"}),
    fixed("alttext_off", {"  RES 1,(IY+$0D)", "  RES APPTEXTSAVE,(IY+APPFLAGS)", "  RES 1,(IY+$0D)"}),
    fixed("scroll_on", {"  SET 2,(IY+$0D)", "  SET APPAUTOSCROLL,(IY+APPFLAGS)", "  SET 2,(IY+$0D)"}),
    fixed("scroll_off", {"  RES 2,(IY+$0D)", "  RES APPAUTOSCROLL,(IY+APPFLAGS)", "  RES 2,(IY+$0D)"}),
    fixed("clrgraph_on", {"  SET 0,(IY+03)", "  SET GRAPHDRAW,(IY+GRAPHFLAGS)", "  SET 0,(IY+03)"}),
    fixed("clrgraph_off", {"  RES 0,(IY+03)", "  RES GRAPHDRAW,(IY+GRAPHFLAGS)", "  RES 0,(IY+03)"}),
    fixed("apd_on", {"  LD (IY+8),$8C", "  SET INDICONLY,(IY+INDICFLAGS)", "  SET INDICONLY,(IY+INDICFLAGS)"}),
    fixed("apd_off", {"  LD (IY+8),$84", "  RES INDICONLY,(IY+INDICFLAGS)", "  RES INDICONLY,(IY+INDICFLAGS)"}),
    fixed("apd_reset", {.shells = "  CALL $0115"}),
    fixed("altgraph_on", {.shells = "  SET 1,(IY+14)", .shell_targets = kTi82Targets}),
    fixed("altgraph_off", {.shells = "  RES 1,(IY+14)", .shell_targets = kTi82Targets}),
    fixed("chk_on", {.shells = "  LD HL,ZS_BITS\n  SET 0,(HL)"}),
    fixed("chk_off", {.shells = "  LD HL,ZS_BITS\n  RES 0,(HL)"}),
    fixed("warp_on", {.shells = "  LD HL,ZS_BITS\n  SET 1,(HL)"}),
    fixed("warp_off", {.shells = "  LD HL,ZS_BITS\n  RES 1,(HL)"}),
    fixed("power_down", {.shells = "  LD A,$01\n  OUT (3),A\n  HALT\n  LD A,$0B\n  OUT (3),A"}),
    fixed("writeto_lcd", {.ti83 = "    RES TEXTWRITE,(IY+SGRFLAGS)", .ti86 = "    RES TEXTWRITE,(IY+SGRFLAGS)"}),
    fixed("writeto_mem", {.ti83 = "    SET TEXTWRITE,(IY+SGRFLAGS)", .ti86 = "    SET TEXTWRITE,(IY+SGRFLAGS)"}),
};

constexpr bool rows_are_sound() {
  // Stays true until the first keyword row and never turns true again, so an operator met
  // afterwards fails. Operator, operator, keyword passes; operator, keyword, operator is refused
  // at the third row.
  bool operators = true;
  for (const StatementRow& r : kRows) {
    // Operators first, so that a page made from the table lists them first.
    if (r.kind == WordKind::Keyword) operators = false;
    else if (!operators) return false;
    std::size_t same = 0;
    // The inner loop also meets the row itself, so a unique word counts 1 and a repeated one at
    // least 2. Repeats are refused because a lookup returns a single row and the other would be
    // out of reach. Comparing all pairs costs only compile time.
    for (const StatementRow& o : kRows) same += o.word == r.word;
    if (same != 1) return false;
    // That a row translates by its handler or by its lines, never by both,
    // statement_table_test checks: a constant expression cannot compare a
    // function's address with null under GCC's -fsanitize=undefined.
  }
  return true;
}
// Evaluated by the compiler, so a misplaced or repeated row stops the build before a lookup can
// meet it.
static_assert(rows_are_sound(), "a statement row twice or out of order");

}  // namespace

// The span views an array with static storage, so it and pointers into it stay valid for the whole
// run. Rows come in the order written above, which the user guide page relies on.
std::span<const StatementRow> statement_rows() { return kRows; }
// Built at the first lookup, so that no other file's start-up code finds an
// index not yet built.
const StatementRow* find_statement(std::string_view word) {
  // A local static is initialised once, even if several threads make the first call together, and
  // later calls reuse it. The rows themselves are compile-time constants and are ready before any
  // start-up code runs.
  static const RowIndex<StatementRow> index(kRows);
  // Words must arrive in lower case: "cls" is found and "CLS" is not. An unknown word gives null,
  // which offered() and is_operator_word() turn into false; other callers have to test for it.
  return index.find(word);
}
std::span<const DispMode> disp_modes() { return kDispModes; }
const DispMode* find_disp_mode(std::string_view word) {
  // Indexed separately from the statements, so a mode such as "text" is not a statement word and
  // cannot clash with one.
  static const RowIndex<DispMode> index(kDispModes);
  return index.find(word);
}

}  // namespace kiv
