#include "dispatcher.h"

#include <span>
#include <string>

#include "availability.h"
#include "errors.h"
#include "expr/arithmetic.h"
#include "expr/comparison.h"
#include "expr/control.h"
#include "inline_statements.h"
#include "runtime/graphics.h"
#include "runtime/keyboard.h"
#include "runtime/link.h"
#include "runtime/random.h"
#include "runtime/text_output.h"
#include "state.h"
#include "text.h"
#include "vars/declarations.h"
#include "vars/loads.h"
#include "vars/permanent.h"
#include "vars/strings.h"
#include "word_index.h"

namespace kiv {

namespace {

// The word forms a statement is taken apart into: views into the statement,
// which outlives them, so that a dispatch copies no word but the first. The
// words after the second are asked for by few statements, so they are found
// only when asked for.
struct Forms {
  std::string_view statement;     // trimmed
  std::string first;              // first word, lower case
  std::string_view last;          // last word as written
  std::string_view rest;          // what follows the first word
  std::string_view rest_trimmed;  // the same without its leading blanks
  std::string_view word1;         // first word of the rest

  explicit Forms(std::string_view text)
      : statement(trimmed_view(text)),
        first(lower_case(first_word_view(statement))),
        last(last_word_view(statement)),
        rest(rest_after_first_word_view(statement)),
        rest_trimmed(trimmed_view(rest)),
        word1(first_word_view(rest)) {}

  // The rest after the first n words of the rest, and the word that begins it.
  std::string_view rest_after_word1() const { return rest_after_first_word_view(rest); }
  std::string_view word2() const { return first_word_view(rest_after_word1()); }
  std::string_view rest_after_word2() const { return rest_after_first_word_view(rest_after_word1()); }
  std::string_view word3() const { return first_word_view(rest_after_word2()); }
  std::string_view rest_after_word3() const { return rest_after_first_word_view(rest_after_word2()); }
};

using Handler = char (*)(State&, const Forms&, bool whole_line);

struct Entry {
  std::string_view word;
  Handler handler;
};

constexpr char kNone = 'n';

// An operator row: its operands are the first word (lower-cased) and the last
// word of the statement.
template <char (*translate)(State&, std::string_view, std::string_view, bool)>
char binary(State& st, const Forms& f, bool whole_line) {
  return translate(st, f.first, f.last, whole_line);
}

// Operator tests, compared with the second word in lower case.
constexpr Entry kOperators[] = {
    {"=", [](State& st, const Forms& f, bool whole_line) { return assign(st, f.statement, whole_line); }},
    {"*", binary<multiply>},
    {"/", binary<divide>},
    {"mod", binary<modulo>},
    {"+", binary<add>},
    {"-", binary<subtract>},
    {"==", binary<equal>},
    {">", binary<greater>},
    {"<", binary<less>},
    {"!=", binary<not_equal>},
    {"<=", binary<less_or_equal>},
    {">=", binary<greater_or_equal>},
    {"and", binary<logical_and>},
    {"or", binary<logical_or>},
};

// A statement without a value.
template <void (*translate)(State&, std::string_view)>
char whole_statement(State& st, const Forms& f, bool) {
  translate(st, f.statement);
  return kNone;
}

// A disp mode, compared as written; a mode no row names writes nothing.
struct DispMode {
  std::string_view mode;
  void (*translate)(State&, const Forms&);
};

constexpr DispMode kDispModes[] = {
    {"text", [](State& st, const Forms& f) { disp_text(st, f.word2(), f.word3(), f.rest_after_word3()); }},
    {"menu", [](State& st, const Forms& f) { disp_menu(st, f.word2(), f.word3(), f.rest_after_word3()); }},
    {"hex", [](State& st, const Forms& f) { disp_hex(st, f.word2()); }},
    {"deci", [](State& st, const Forms& f) { disp_deci(st, f.word2()); }},
    {"char_m", [](State& st, const Forms& f) { disp_char_m(st, f.word2()); }},
    {"char_tx", [](State& st, const Forms& f) { disp_char_tx(st, f.word2()); }},
    {"char_tr", [](State& st, const Forms& f) { disp_char_tr(st, f.word2()); }},
};

char disp_statement(State& st, const Forms& f, bool whole_line) {
  if (!whole_line) {
    report(st, kMustBeTop);
    return kNone;
  }
  for (const DispMode& m : kDispModes)
    if (f.word1 == m.mode) m.translate(st, f);
  return kNone;
}

// Keyword tests, compared with the first word in lower case. The inline
// statements follow in their own table (inline_statements.h).
constexpr Entry kKeywords[] = {
    {"not", [](State& st, const Forms& f, bool whole_line) { return not_statement(st, f.rest, whole_line); }},
    {"if", [](State& st, const Forms& f, bool whole_line) { if_statement(st, f.rest_trimmed, whole_line); return kNone; }},
    {"else", [](State& st, const Forms&, bool whole_line) { else_statement(st, whole_line); return kNone; }},
    {"endif", [](State& st, const Forms&, bool whole_line) { endif_statement(st, whole_line); return kNone; }},
    {"while", [](State& st, const Forms& f, bool whole_line) { while_test(st, f.rest_trimmed, whole_line); return kNone; }},
    {"endwhile", [](State& st, const Forms&, bool whole_line) { endwhile_statement(st, whole_line); return kNone; }},
    {"readkey", [](State& st, const Forms&, bool whole_line) { return readkey(st, whole_line); }},
    {"waitkey", [](State& st, const Forms&, bool whole_line) { return waitkey(st, whole_line); }},
    {"save_rand", [](State& st, const Forms&, bool) { save_rand(st); return kNone; }},
    {"get_rand", [](State& st, const Forms&, bool) { get_rand(st); return kNone; }},
    {"rand", [](State& st, const Forms&, bool whole_line) { return rand_statement(st, whole_line); }},
    {"pt_xor", [](State& st, const Forms& f, bool whole_line) { point(st, PointMode::Xor, f.rest, whole_line); return kNone; }},
    {"pt_on", [](State& st, const Forms& f, bool whole_line) { point(st, PointMode::On, f.rest, whole_line); return kNone; }},
    {"pt_off", [](State& st, const Forms& f, bool whole_line) { point(st, PointMode::Off, f.rest, whole_line); return kNone; }},
    {"send_byte", [](State& st, const Forms& f, bool whole_line) { send_byte(st, f.rest, whole_line); return kNone; }},
    {"get_byte", [](State& st, const Forms&, bool whole_line) { return get_byte(st, whole_line); }},
    {"goto", [](State& st, const Forms& f, bool) { emit(st, st.profile.jump(f.rest)); return kNone; }},
    {"gosub", [](State& st, const Forms& f, bool) { emit(st, st.profile.call(f.rest)); return kNone; }},
    {"var_loc", [](State& st, const Forms& f, bool) {
       st.area = f.rest;
       st.offset = 0;
       ++st.area_moves;
       return kNone;
     }},
    {"page", [](State& st, const Forms& f, bool) {
       lda(st, f.rest);
       emit(st, "  OUT (5),A");
       return kNone;
     }},
    {"locate_t", whole_statement<locate_t>},
    {"locate_m", whole_statement<locate_m>},
    {"transkey", [](State& st, const Forms& f, bool whole_line) { return transkey(st, f.word1, f.word2(), whole_line); }},
    {"constr", [](State& st, const Forms& f, bool) { constr(st, f.word1, f.rest_after_word1()); return kNone; }},
    {"length", [](State& st, const Forms& f, bool) { return length(st, f.rest); }},
    {"concatstr", [](State& st, const Forms& f, bool) { concatstr(st, f.word1, f.word2()); return kNone; }},
    {"sprite", [](State& st, const Forms& f, bool whole_line) { sprite(st, f.word1, f.word2(), f.rest_after_word2(), whole_line); return kNone; }},
    {"circle", [](State& st, const Forms& f, bool) { circle(st, f.word1, f.word2(), f.rest_after_word2()); return kNone; }},
    {"sub", [](State& st, const Forms& f, bool) { sub(st, f.word1, f.word2(), f.word3(), f.rest_after_word3()); return kNone; }},
    {"disp", disp_statement},
    {"bmatrix", whole_statement<declare_bmatrix>},
    {"string", whole_statement<declare_barray>},
    {"barray", whole_statement<declare_barray>},
    {"byte", whole_statement<declare_byte>},
    {"wmatrix", whole_statement<declare_wmatrix>},
    {"warray", whole_statement<declare_warray>},
    {"perm_byte", whole_statement<declare_permanent>},
    {"perm_word", whole_statement<declare_permanent>},
    {"word", whole_statement<declare_word>},
    {"lda", [](State& st, const Forms& f, bool) { lda(st, f.rest); return kNone; }},
    {"sta", [](State& st, const Forms& f, bool) { sta(st, f.rest); return kNone; }},
    {"ldhl", [](State& st, const Forms& f, bool) { ldhl(st, f.rest); return kNone; }},
    {"sthl", [](State& st, const Forms& f, bool) { sthl(st, f.rest); return kNone; }},
    {"dec", [](State& st, const Forms& f, bool) { inc_dec(st, f.rest, false); return kNone; }},
    {"inc", [](State& st, const Forms& f, bool) { inc_dec(st, f.rest, true); return kNone; }},
    {"first_byte", [](State& st, const Forms& f, bool) { return first_last_byte(st, f.rest, true); }},
    {"last_byte", [](State& st, const Forms& f, bool) { return first_last_byte(st, f.rest, false); }},
    {"for", whole_statement<for_statement>},
    {"next", whole_statement<next_statement>},
};

// Every row has its availability row, of its kind; a word without one could
// never be reached.
constexpr bool rows_available(std::span<const Entry> rows, WordKind kind) {
  for (const Entry& e : rows) {
    const Availability* a = find_availability(e.word);
    if (a == nullptr || a->kind != kind) return false;
  }
  return true;
}
static_assert(rows_available(kOperators, WordKind::Operator), "an operator without availability");
static_assert(rows_available(kKeywords, WordKind::Keyword), "a keyword without availability");

constexpr WordIndex kKeywordIndex(kKeywords);

}  // namespace

char dispatch(State& st, std::string_view statement, bool whole_line) {
  const Forms forms(statement);
  const Target target = st.profile.target;
  const std::string_view second = second_word_view(forms.statement);
  for (const Entry& e : kOperators)
    if (equals_lower_cased(second, e.word) && offered(e.word, target))
      return e.handler(st, forms, whole_line);
  if (offered(forms.first, target)) {
    if (const Entry* e = kKeywordIndex.find(forms.first)) return e->handler(st, forms, whole_line);
    if (const InlineStatement* s = find_inline(forms.first)) {
      write_inline(st, *s);
      return kNone;
    }
  }
  report(st, kUnrecognized);
  return kNone;
}

}  // namespace kiv
