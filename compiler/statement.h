// One statement as both the line checks and the translators receive it: its
// words, taken apart once, and its row of the statement table. A statement
// is a whole rewritten line (`top`) or one of its parenthesised parts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "profiles.h"
#include "text.h"
#include "vars/operand.h"

namespace kiv {

struct State;
struct StatementRow;

// The most operands a statement reads (`for`: variable, "=", start,
// direction, limit).
inline constexpr std::size_t kMaxOperands = 5;

// A statement's classified operands by position. Most statements have one
// or two and every line builds a few statements, so only the positions
// classified are constructed.
class OperandList {
 public:
  OperandList() = default;
  OperandList(const OperandList&) = delete;
  OperandList& operator=(const OperandList&) = delete;
  ~OperandList() {
    for (std::size_t i = 0; i < kMaxOperands; ++i)
      if (filled_ & (1u << i)) at(i)->~Operand();
  }
  // Classifies `text` into the position, in place.
  void classify_into(std::size_t position, const State& st, std::string_view text) {
    if (filled_ & (1u << position)) at(position)->~Operand();
    new (at(position)) Operand(classify(st, text));
    filled_ |= static_cast<std::uint8_t>(1u << position);
  }
  // An unclassified position reads as an empty operand.
  const Operand& operator[](std::size_t position) const {
    static const Operand kNone;
    return filled_ & (1u << position) ? *at(position) : kNone;
  }

 private:
  Operand* at(std::size_t i) { return std::launder(reinterpret_cast<Operand*>(storage_ + i * sizeof(Operand))); }
  const Operand* at(std::size_t i) const {
    return std::launder(reinterpret_cast<const Operand*>(storage_ + i * sizeof(Operand)));
  }

  alignas(Operand) unsigned char storage_[kMaxOperands * sizeof(Operand)];
  std::uint8_t filled_ = 0;
};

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

  // The operands, classified once by classify_operands for the line checks
  // and the translator alike, by their position in the row's operand shape:
  // a keyword's words after it (for `disp`, its mode's words after the
  // mode), each position that holds a value (v b k u s c) classified; an
  // operator's first operand and its last word.
  OperandList operands;
  // `checked_only`: only the positions the operand checks read (b k u s), for
  // the record the checks read in place of the translators' (see as_written).
  void classify_operands(const State& st, bool checked_only = false);
  const Operand& operand(std::size_t position) const { return operands[position]; }

  // The words after the second are asked for by few statements, so they are
  // found only when asked for.
  std::string_view rest_after_word1() const { return rest_after_first_word_view(rest); }
  std::string_view word2() const { return first_word_view(rest_after_word1()); }
  std::string_view rest_after_word2() const { return rest_after_first_word_view(rest_after_word1()); }
  std::string_view word3() const { return first_word_view(rest_after_word2()); }
  std::string_view rest_after_word3() const { return rest_after_first_word_view(rest_after_word2()); }
};

}  // namespace kiv
