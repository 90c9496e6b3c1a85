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

namespace kiv {

namespace {

// The word forms a statement is taken apart into.
struct Forms {
  std::string S;   // trimmed statement
  std::string F;   // first word, lower case
  std::string L;   // last word as written
  std::string R;   // rest after the first word
  std::string R1;  // R with leading blanks trimmed
  std::string W1, R2, W2, R3, W3, R4;

  explicit Forms(std::string_view statement)
      : S(trim_leading(statement)),
        F(first_word_lower(S)),
        L(last_word(S)),
        R(rest_after_first_word(S)),
        R1(trim_leading(R)),
        W1(first_word(R)),
        R2(rest_after_first_word(R)),
        W2(first_word(R2)),
        R3(rest_after_first_word(R2)),
        W3(first_word(R3)),
        R4(rest_after_first_word(R3)) {}
};

using Handler = char (*)(State&, const Forms&, bool top);

struct Entry {
  std::string_view word;
  Handler handler;
};

constexpr char kNone = 'n';

// Operator tests, compared with the second word in lower case.
constexpr Entry kOperators[] = {
    {"=", [](State& st, const Forms& f, bool top) { return assign(st, f.S, top); }},
    {"*", [](State& st, const Forms& f, bool top) { return arithmetic(st, "*", f.F, f.L, top); }},
    {"/", [](State& st, const Forms& f, bool top) { return arithmetic(st, "/", f.F, f.L, top); }},
    {"mod", [](State& st, const Forms& f, bool top) { return arithmetic(st, "mod", f.F, f.L, top); }},
    {"+", [](State& st, const Forms& f, bool top) { return arithmetic(st, "+", f.F, f.L, top); }},
    {"-", [](State& st, const Forms& f, bool top) { return arithmetic(st, "-", f.F, f.L, top); }},
    {"==", [](State& st, const Forms& f, bool top) { return comparison(st, "==", f.F, f.L, top); }},
    {">", [](State& st, const Forms& f, bool top) { return comparison(st, ">", f.F, f.L, top); }},
    {"<", [](State& st, const Forms& f, bool top) { return comparison(st, "<", f.F, f.L, top); }},
    {"and", [](State& st, const Forms& f, bool top) { return logic(st, "and", f.F, f.L, top); }},
    {"or", [](State& st, const Forms& f, bool top) { return logic(st, "or", f.F, f.L, top); }},
};

// A statement without a value.
template <void (*translate)(State&, std::string_view)>
char whole_statement(State& st, const Forms& f, bool) {
  translate(st, f.S);
  return kNone;
}

// A disp mode, compared as written; a mode no row names writes nothing.
struct DispMode {
  std::string_view mode;
  void (*translate)(State&, const Forms&);
};

constexpr DispMode kDispModes[] = {
    {"text", [](State& st, const Forms& f) { disp_text(st, f.W2, f.W3, f.R4); }},
    {"menu", [](State& st, const Forms& f) { disp_menu(st, f.W2, f.W3, f.R4); }},
    {"hex", [](State& st, const Forms& f) { disp_hex(st, f.W2); }},
    {"deci", [](State& st, const Forms& f) { disp_deci(st, f.W2); }},
    {"char_m", [](State& st, const Forms& f) { disp_char_m(st, f.W2); }},
    {"char_tx", [](State& st, const Forms& f) { disp_char_tx(st, f.W2); }},
    {"char_tr", [](State& st, const Forms& f) { disp_char_tr(st, f.W2); }},
};

char disp_statement(State& st, const Forms& f, bool top) {
  if (!top) {
    report(st, kMustBeTop);
    return kNone;
  }
  for (const DispMode& m : kDispModes)
    if (f.W1 == m.mode) m.translate(st, f);
  return kNone;
}

// Keyword tests, compared with the first word in lower case. The inline
// statements follow in their own table (inline_statements.h).
constexpr Entry kKeywords[] = {
    {"not", [](State& st, const Forms& f, bool top) { return not_statement(st, f.R, top); }},
    {"if", [](State& st, const Forms& f, bool top) { if_statement(st, f.R1, top); return kNone; }},
    {"endif", [](State& st, const Forms&, bool top) { endif_statement(st, top); return kNone; }},
    {"while", [](State& st, const Forms& f, bool top) { while_statement(st, f.R1, top); return kNone; }},
    {"endwhile", [](State& st, const Forms&, bool top) { endwhile_statement(st, top); return kNone; }},
    {"readkey", [](State& st, const Forms&, bool top) { return readkey(st, top); }},
    {"waitkey", [](State& st, const Forms&, bool top) { return waitkey(st, top); }},
    {"save_rand", [](State& st, const Forms&, bool) { save_rand(st); return kNone; }},
    {"get_rand", [](State& st, const Forms&, bool) { get_rand(st); return kNone; }},
    {"rand", [](State& st, const Forms&, bool top) { return rand_statement(st, top); }},
    {"pt_xor", [](State& st, const Forms& f, bool top) { point(st, PointMode::Xor, f.R, top); return kNone; }},
    {"pt_on", [](State& st, const Forms& f, bool top) { point(st, PointMode::On, f.R, top); return kNone; }},
    {"pt_off", [](State& st, const Forms& f, bool top) { point(st, PointMode::Off, f.R, top); return kNone; }},
    {"send_byte", [](State& st, const Forms& f, bool top) { send_byte(st, f.R, top); return kNone; }},
    {"get_byte", [](State& st, const Forms&, bool top) { return get_byte(st, top); }},
    {"goto", [](State& st, const Forms& f, bool) { emit(st, st.profile.jump(f.R)); return kNone; }},
    {"gosub", [](State& st, const Forms& f, bool) { emit(st, st.profile.call(f.R)); return kNone; }},
    {"var_loc", [](State& st, const Forms& f, bool) {
       st.area = f.R;
       st.offset = 0;
       return kNone;
     }},
    {"page", [](State& st, const Forms& f, bool) {
       lda(st, f.R);
       emit(st, "  OUT (5),A");
       return kNone;
     }},
    {"locate_t", whole_statement<locate_t>},
    {"locate_m", whole_statement<locate_m>},
    {"transkey", [](State& st, const Forms& f, bool top) { return transkey(st, f.W1, f.W2, top); }},
    {"constr", [](State& st, const Forms& f, bool) { constr(st, f.W1, f.R2); return kNone; }},
    {"length", [](State& st, const Forms& f, bool) { return length(st, f.R); }},
    {"concatstr", [](State& st, const Forms& f, bool) { concatstr(st, f.W1, f.W2); return kNone; }},
    {"sprite", [](State& st, const Forms& f, bool top) { sprite(st, f.W1, f.W2, f.R3, top); return kNone; }},
    {"circle", [](State& st, const Forms& f, bool) { circle(st, f.W1, f.W2, f.R3); return kNone; }},
    {"sub", [](State& st, const Forms& f, bool) { sub(st, f.W1, f.W2, f.W3, f.R4); return kNone; }},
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
    {"lda", [](State& st, const Forms& f, bool) { lda(st, f.R); return kNone; }},
    {"sta", [](State& st, const Forms& f, bool) { sta(st, f.R); return kNone; }},
    {"ldhl", [](State& st, const Forms& f, bool) { ldhl(st, f.R); return kNone; }},
    {"sthl", [](State& st, const Forms& f, bool) { sthl(st, f.R); return kNone; }},
    {"dec", [](State& st, const Forms& f, bool) { inc_dec(st, f.R, false); return kNone; }},
    {"inc", [](State& st, const Forms& f, bool) { inc_dec(st, f.R, true); return kNone; }},
    {"first_byte", [](State& st, const Forms& f, bool) { return first_last_byte(st, f.R, true); }},
    {"last_byte", [](State& st, const Forms& f, bool) { return first_last_byte(st, f.R, false); }},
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

}  // namespace

char dispatch(State& st, std::string_view statement, bool top) {
  const Forms forms(statement);
  const Target target = st.profile.target;
  const std::string op = second_word_lower(forms.S);
  for (const Entry& e : kOperators)
    if (op == e.word && offered(e.word, target)) return e.handler(st, forms, top);
  if (offered(forms.F, target)) {
    for (const Entry& e : kKeywords)
      if (forms.F == e.word) return e.handler(st, forms, top);
    if (const InlineStatement* s = find_inline(forms.F)) {
      write_inline(st, *s);
      return kNone;
    }
  }
  report(st, kUnrecognized);
  return kNone;
}

}  // namespace kiv
