// One statement as both the line checks and the translators receive it: its
// words, taken apart once, and its row of the statement table. A statement
// is a whole rewritten line (`top`) or one of its parenthesised parts.
#pragma once

#include <string>
#include <string_view>

#include "profiles.h"
#include "text.h"

namespace kiv {

struct StatementRow;

struct Statement {
  // `text` must outlive the record; the words are views into it.
  Statement(std::string_view text, bool top, Target target, std::string_view line = {});

  std::string_view text;          // trimmed
  bool top;                       // the whole rewritten line, not a parenthesised part
  std::string_view line;          // the source line as read
  std::string first;              // first word, lower case
  std::string second;             // second word, lower case
  std::string_view last;          // last word as written
  std::string_view rest;          // what follows the first word
  std::string_view rest_trimmed;  // the same without its leading blanks
  std::string_view word1;         // first word of the rest
  // The row the dispatcher runs: an operator the target offers, named by the
  // second word, else a keyword it offers, named by the first; null when
  // neither (error 7).
  const StatementRow* row;
  // The keyword row the first word names, whether or not an operator wins
  // and whether or not the target offers it; null when none.
  const StatementRow* keyword;

  // The words after the second are asked for by few statements, so they are
  // found only when asked for.
  std::string_view rest_after_word1() const { return rest_after_first_word_view(rest); }
  std::string_view word2() const { return first_word_view(rest_after_word1()); }
  std::string_view rest_after_word2() const { return rest_after_first_word_view(rest_after_word1()); }
  std::string_view word3() const { return first_word_view(rest_after_word2()); }
  std::string_view rest_after_word3() const { return rest_after_first_word_view(rest_after_word2()); }
};

}  // namespace kiv
