#include "diagnostics/statement_checks.h"

#include <string>

#include "diagnostics/operand_checks.h"
#include "diagnostics/quoting.h"
#include "diagnostics/words.h"
#include "errors.h"
#include "state.h"
#include "text.h"
#include "word_index.h"

namespace kiv {

namespace {

// The operand words each keyword statement reads, in order, one letter each:
//   v a value of either kind      b a byte          k a character (a word is an error already)
//   u a number to show            s a string        c a condition
//   n a declared name             z a size          w a word read as it is (mode, "=", direction)
//   r the rest of the line, taken whole
//   p the rest of the line, pasted into the code as written
//   * the statement has checks of its own
// Whatever follows the last operand is ignored by the statement.
struct Shape {
  std::string_view word;  // the keyword
  std::string_view operands;
};

constexpr Shape kShapes[] = {
    {"not", "v"},        {"if", "c"},          {"else", ""},         {"endif", ""},
    {"while", "c"},
    {"endwhile", ""},    {"cls", ""},          {"cleartext", ""},    {"readkey", ""},
    {"waitkey", ""},     {"save_rand", ""},    {"get_rand", ""},     {"rand", ""},
    {"pt_xor", "bb"},    {"pt_on", "bb"},      {"pt_off", "bb"},     {"send_byte", "v"},
    {"get_byte", ""},    {"goto", "p"},        {"gosub", "p"},       {"var_loc", "p"},
    {"normal", ""},      {"reverse", ""},      {"alttext_on", ""},   {"alttext_off", ""},
    {"apd_on", ""},      {"apd_reset", ""},    {"apd_off", ""},      {"altgraph_on", ""},
    {"altgraph_off", ""}, {"scroll_off", ""},  {"scroll_on", ""},    {"clrgraph_off", ""},
    {"clrgraph_on", ""}, {"chk_on", ""},       {"chk_off", ""},      {"warp_on", ""},
    {"warp_off", ""},    {"writeto_lcd", ""},  {"writeto_mem", ""},  {"page", "v"},
    {"locate_t", "bb"},  {"locate_m", "bb"},   {"transkey", "wv"},   {"constr", "nr"},
    {"length", "s"},     {"concatstr", "ss"},  {"sprite", "bbv"},    {"circle", "bbb"},
    {"sub", "ssvv"},     {"bmatrix", "nzz"},   {"string", "nz"},     {"barray", "nz"},
    {"wmatrix", "nzz"},  {"warray", "nz"},     {"perm_byte", "nr"},  {"perm_word", "nr"},
    {"power_down", ""},  {"lda", "v"},         {"sta", "v"},         {"ldhl", "v"},
    {"sthl", "v"},       {"dec", "v"},         {"inc", "v"},         {"first_byte", "v"},
    {"last_byte", "v"},  {"for", "vwvwv"},    {"disp", "*"},        {"next", "*"},
    {"byte", "*"},       {"word", "*"},
};

constexpr WordIndex kShapeIndex(kShapes);

constexpr bool has_shape(std::string_view keyword) { return kShapeIndex.find(keyword) != nullptr; }

constexpr bool every_keyword_has_a_shape() {
  for (const Availability& a : availability_table())
    if (a.kind == WordKind::Keyword && !has_shape(a.word)) return false;
  return true;
}
static_assert(every_keyword_has_a_shape(), "a keyword the line checks cannot take apart");

// The display modes and the operands each reads after the mode word.
constexpr Shape kDispModes[] = {
    {"text", "bbs"}, {"menu", "bbs"},    {"hex", "u"},      {"deci", "u"},
    {"char_m", "k"}, {"char_tx", "k"}, {"char_tr", "k"},
};

bool has_text(std::string_view s) { return s.find_first_not_of(' ') != std::string_view::npos; }

std::string_view trimmed(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return std::string_view();
  const std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// The leftover words of a statement whose operands have all been read.
void check_leftover(State& st, std::string_view leftover, std::string_view statement,
                    std::string_view last, bool condition) {
  if (!has_text(leftover)) return;
  const std::string words = quoted(trimmed(leftover));
  if (condition) {
    std::string text = "words after the condition " + quoted(last) + " of " + quoted(statement) +
                       " are ignored: " + words;
    if (is_operator_word(lower_case(first_word_view(leftover))) &&
        has_text(rest_after_first_word_view(leftover)))
      text += "; write the comparison in parentheses: " +
              quoted(std::string(statement) + " (" + std::string(last) + " " +
                     std::string(trimmed(leftover)) + ")");
    warn(st, text);
  } else if (last.empty()) {
    warn(st, "words after " + quoted(statement) + " are ignored: " + words);
  } else {
    warn(st, "words after the last operand of " + quoted(statement) + " are ignored: " + words);
  }
}

// A label or an area goes into the code as written, so a comment after it
// ends up inside an instruction or an equate.
void check_pasted(State& st, std::string_view rest, std::string_view statement) {
  if (rest.find(';') == std::string_view::npos) return;
  warn(st, quoted(statement) + " pastes " + quoted(trimmed(rest)) +
               " into the code as written, `;` and all: a statement line takes no comment");
}

// Reads the operands of `shape` from `rest` and checks each and what is left.
void check_operands(State& st, std::string_view statement, std::string_view shape,
                    std::string_view rest, bool in_part) {
  std::string_view last;
  bool condition = false;
  for (char role : shape) {
    if (role == 'r') return;
    if (role == 'p') return check_pasted(st, rest, statement);
    const std::string_view word = first_word_view(rest);
    if (word.empty() && role != 'n') {
      warn(st, quoted(statement) + " lacks an operand");
      return;
    }
    switch (role) {
      case 'v': check_declared(st, word); break;
      case 'b': check_byte_operand(st, word, statement); break;
      case 'k': check_byte_operand(st, word, statement, true); break;
      case 'u': check_number_operand(st, word, statement); break;
      case 's': check_string_operand(st, word, statement); break;
      case 'c': check_declared(st, word); condition = true; break;
      case 'n': check_declared_name(st, word, statement, in_part); break;
      default: break;
    }
    last = word;
    rest = rest_after_first_word_view(rest);
  }
  check_leftover(st, rest, statement, last, condition);
}

void check_operator_statement(State& st, std::string_view s, std::string_view op) {
  if (op == "=") {
    // The assignment reads the first word and the word after "=".
    const std::string_view after_op = rest_after_first_word_view(rest_after_first_word_view(s));
    const std::string_view destination = first_word_view(s);
    const std::string_view source = first_word_view(after_op);
    check_declared(st, destination);
    if (source.empty()) {
      warn(st, "`=` lacks its operand after it");
      return;
    }
    check_declared(st, source);
    const std::string_view leftover = rest_after_first_word_view(after_op);
    if (!has_text(leftover)) return;
    std::string text =
        "words after the last operand of `=` are ignored: " + quoted(trimmed(leftover));
    if (is_operator_word(lower_case(first_word_view(leftover))) &&
        has_text(rest_after_first_word_view(leftover)))
      text += "; write the expression in parentheses: " +
              quoted(std::string(destination) + " = (" + std::string(source) + " " +
                     std::string(trimmed(leftover)) + ")");
    warn(st, text);
    return;
  }
  // The others read the first word and the last; words between are ignored.
  check_declared(st, first_word_lower(s));
  const std::string_view last = last_word_view(s);
  if (last.empty()) {
    warn(st, "the last operand of " + quoted(op) + " is empty: the statement ends in a blank");
    return;
  }
  check_declared(st, last);
  const std::size_t first_blank = s.find(' ');
  const std::size_t second_blank = s.find(' ', first_blank + 1);
  const std::size_t last_blank = s.rfind(' ');
  if (second_blank == std::string_view::npos || last_blank <= second_blank) return;
  const std::string_view between = s.substr(second_blank + 1, last_blank - second_blank - 1);
  if (has_text(between))
    warn(st, "words between " + quoted(op) + " and its last operand " + quoted(last) +
                 " are ignored: " + quoted(trimmed(between)) +
                 "; each operator needs parentheses of its own");
}

void check_disp(State& st, std::string_view rest) {
  const std::string_view mode = first_word_view(rest);
  for (const Shape& m : kDispModes)
    if (mode == m.word)
      return check_operands(st, "disp " + std::string(mode), m.operands,
                            rest_after_first_word_view(rest), false);
  if (mode.empty())
    warn(st, "`disp` lacks its mode (text, menu, hex, deci, char_m, char_tx or char_tr)");
  else
    warn(st, quoted(mode) +
                 " is not a `disp` mode (text, menu, hex, deci, char_m, char_tx or char_tr), "
                 "so nothing is shown");
}

// `next` may name its loop's variable; another name is a slip.
void check_next(State& st, std::string_view rest) {
  const std::string_view word = first_word_view(rest);
  const auto& loops = st.control.for_stack;
  if (!word.empty() && !loops.empty() && word != loops.back().variable)
    warn(st, quoted("next " + std::string(word)) + " closes the loop of " +
                 quoted(loops.back().variable));
  check_leftover(st, rest_after_first_word_view(rest), "next", word, false);
}

// byte and word take the whole rest as the name, shown as the line has it.
void check_scalar_declaration(State& st, std::string_view keyword, const LineStatement& s,
                              std::string_view line) {
  std::string_view source = s.text;
  if (s.top && equals_lower_cased(first_word_view(line), keyword)) source = line;
  const std::string_view name = trimmed(rest_after_first_word_view(source));
  check_declared_name(st, name, keyword, !s.top);
}

}  // namespace

void check_statement(State& st, const LineStatement& statement, std::string_view line) {
  const std::string_view s = trimmed_view(statement.text);
  const std::string op = second_word_lower(s);
  if (is_operator_word(op)) return check_operator_statement(st, s, op);
  const std::string lowered = first_word_lower(s);
  const std::string_view keyword = lowered;  // compared as a view: no library call per comparison
  if (!offered(keyword, st.profile.target)) return;
  const std::string_view rest = rest_after_first_word_view(s);
  if (keyword == "disp") return check_disp(st, rest);
  if (keyword == "next") return check_next(st, rest);
  if (keyword == "byte" || keyword == "word")
    return check_scalar_declaration(st, keyword, statement, line);
  const Shape* shape = kShapeIndex.find(keyword);
  if (shape == nullptr) return;
  if (keyword == "for" && first_word_view(rest_after_first_word_view(rest)) != "=")
    warn(st, "`for` reads `<variable> = <start> to <limit>`: the second word is not `=`");
  // A declaration at the top of the line names its variable as written there.
  const bool declaration = shape->operands.starts_with('n');
  const std::string_view from =
      declaration && statement.top && equals_lower_cased(first_word_view(line), keyword)
          ? rest_after_first_word_view(trimmed_view(line))
          : rest;
  check_operands(st, keyword, shape->operands, from, !statement.top);
}

}  // namespace kiv
