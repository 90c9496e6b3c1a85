#include "dispatcher.h"

#include <string>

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

char inline_only(State& st, const Forms& f, bool) {
  write_inline(st, f.F);
  return kNone;
}

char declaration(State& st, const Forms& f, bool) {
  declare(st, f.S);
  return kNone;
}

// Keyword tests, compared with the first word in lower case, in this order.
constexpr Entry kKeywords[] = {
    {"not", [](State& st, const Forms& f, bool top) { return not_statement(st, f.R, top); }},
    {"if", [](State& st, const Forms& f, bool top) { if_statement(st, f.R1, top); return kNone; }},
    {"endif", [](State& st, const Forms&, bool top) { endif_statement(st, top); return kNone; }},
    {"while", [](State& st, const Forms& f, bool top) { while_statement(st, f.R1, top); return kNone; }},
    {"endwhile", [](State& st, const Forms&, bool top) { endwhile_statement(st, top); return kNone; }},
    {"cls", inline_only},
    {"cleartext", inline_only},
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
    {"normal", inline_only},
    {"reverse", inline_only},
    {"alttext_on", inline_only},
    {"alttext_off", inline_only},
    {"apd_on", inline_only},
    {"apd_reset", inline_only},
    {"apd_off", inline_only},
    {"altgraph_on", inline_only},
    {"altgraph_off", inline_only},
    {"scroll_off", inline_only},
    {"scroll_on", inline_only},
    {"clrgraph_off", inline_only},
    {"clrgraph_on", inline_only},
    {"chk_on", inline_only},
    {"chk_off", inline_only},
    {"warp_on", inline_only},
    {"warp_off", inline_only},
    {"writeto_lcd", inline_only},
    {"writeto_mem", inline_only},
    {"page", [](State& st, const Forms& f, bool) {
       lda(st, f.R);
       emit(st, "  OUT (5),A");
       return kNone;
     }},
    {"locate_t", [](State& st, const Forms& f, bool) { locate_t(st, f.S); return kNone; }},
    {"locate_m", [](State& st, const Forms& f, bool) { locate_m(st, f.S); return kNone; }},
    {"transkey", [](State& st, const Forms& f, bool top) { return transkey(st, f.W1, f.W2, top); }},
    {"constr", [](State& st, const Forms& f, bool) { constr(st, f.W1, f.R2); return kNone; }},
    {"length", [](State& st, const Forms& f, bool) { return length(st, f.R); }},
    {"concatstr", [](State& st, const Forms& f, bool) { concatstr(st, f.W1, f.W2); return kNone; }},
    {"sprite", [](State& st, const Forms& f, bool top) { sprite(st, f.W1, f.W2, f.R3, top); return kNone; }},
    {"circle", [](State& st, const Forms& f, bool) { circle(st, f.W1, f.W2, f.R3); return kNone; }},
    {"sub", [](State& st, const Forms& f, bool) { sub(st, f.W1, f.W2, f.W3, f.R4); return kNone; }},
    {"disp", [](State& st, const Forms& f, bool top) { disp(st, f.W1, f.W2, f.W3, f.R4, top); return kNone; }},
    {"bmatrix", declaration},
    {"string", declaration},
    {"barray", declaration},
    {"byte", declaration},
    {"wmatrix", declaration},
    {"warray", declaration},
    {"perm_byte", [](State& st, const Forms& f, bool) { declare_permanent(st, f.S); return kNone; }},
    {"perm_word", [](State& st, const Forms& f, bool) { declare_permanent(st, f.S); return kNone; }},
    {"word", declaration},
    {"power_down", inline_only},
    {"lda", [](State& st, const Forms& f, bool) { lda(st, f.R); return kNone; }},
    {"sta", [](State& st, const Forms& f, bool) { sta(st, f.R); return kNone; }},
    {"ldhl", [](State& st, const Forms& f, bool) { ldhl(st, f.R); return kNone; }},
    {"sthl", [](State& st, const Forms& f, bool) { sthl(st, f.R); return kNone; }},
    {"dec", [](State& st, const Forms& f, bool) { inc_dec(st, f.R, false); return kNone; }},
    {"inc", [](State& st, const Forms& f, bool) { inc_dec(st, f.R, true); return kNone; }},
    {"first_byte", [](State& st, const Forms& f, bool) { return first_last_byte(st, f.R, true); }},
    {"last_byte", [](State& st, const Forms& f, bool) { return first_last_byte(st, f.R, false); }},
    {"for", [](State& st, const Forms& f, bool) { for_statement(st, f.S); return kNone; }},
    {"next", [](State& st, const Forms& f, bool) { next_statement(st, f.S); return kNone; }},
};

}  // namespace

char dispatch(State& st, std::string_view statement, bool top) {
  const Forms forms(statement);
  const std::string op = second_word_lower(forms.S);
  for (const Entry& e : kOperators)
    if (op == e.word) return e.handler(st, forms, top);
  for (const Entry& e : kKeywords)
    if (forms.F == e.word && st.profile.offers(e.word)) return e.handler(st, forms, top);
  report(st, kUnrecognized);
  return kNone;
}

}  // namespace kiv
