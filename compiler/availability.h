// Which target offers which statement and operator: the one record of it.
// The dispatcher asks it before translating a word, and its rows and the
// inline statements' lines are checked against it when they are compiled;
// the tests and the table in docs/statements.md are checked against it too.
// A word that is not in the table is offered nowhere.
#pragma once

#include <span>
#include <string_view>

#include "profiles.h"
#include "word_index.h"

namespace kiv {

// Divides the rows into two classes. The class is set row by row and does not follow from meaning:
// `and` and `or` are operators here, while `not` is a keyword.
enum class WordKind { Operator, Keyword };

// One row of the table. The word is a view and owns nothing, so its text must outlive the row; the
// string literals used below last for the whole program.
struct Availability {
  std::string_view word;  // lower case, as the dispatcher compares it
  WordKind kind;
  TargetSet targets;
};

namespace availability_rows {
// Short names that keep each row on one line. They sit in the inner namespace so that names this
// short do not spread through kiv.
inline constexpr WordKind kOp = WordKind::Operator;
inline constexpr WordKind kKey = WordKind::Keyword;

// To add a word, give it one row, in lower case, with operators kept ahead of keywords. The last
// column decides where the word can be used: `cls` has kEveryTarget, while `warp_on` has
// kShellTargets and so is refused on a target outside that set. Changing a set here changes what
// offered() answers for that word.
inline constexpr Availability kTable[] = {
    {"=", kOp, kEveryTarget},
    {"*", kOp, kEveryTarget},
    {"/", kOp, kEveryTarget},
    {"mod", kOp, kEveryTarget},
    {"+", kOp, kEveryTarget},
    {"-", kOp, kEveryTarget},
    {"==", kOp, kEveryTarget},
    {">", kOp, kEveryTarget},
    {"<", kOp, kEveryTarget},
    {"!=", kOp, kEveryTarget},
    {"<=", kOp, kEveryTarget},
    {">=", kOp, kEveryTarget},
    {"and", kOp, kEveryTarget},
    {"or", kOp, kEveryTarget},

    {"not", kKey, kEveryTarget},
    {"if", kKey, kEveryTarget},
    {"else", kKey, kEveryTarget},
    {"endif", kKey, kEveryTarget},
    {"while", kKey, kEveryTarget},
    {"endwhile", kKey, kEveryTarget},
    {"for", kKey, kEveryTarget},
    {"next", kKey, kEveryTarget},
    {"goto", kKey, kEveryTarget},
    {"gosub", kKey, kEveryTarget},

    {"byte", kKey, kEveryTarget},
    {"word", kKey, kEveryTarget},
    {"barray", kKey, kEveryTarget},
    {"warray", kKey, kEveryTarget},
    {"bmatrix", kKey, kEveryTarget},
    {"wmatrix", kKey, kEveryTarget},
    {"string", kKey, kEveryTarget},
    {"perm_byte", kKey, kEveryTarget},
    {"perm_word", kKey, kEveryTarget},
    {"var_loc", kKey, kEveryTarget},

    {"lda", kKey, kEveryTarget},
    {"sta", kKey, kEveryTarget},
    {"ldhl", kKey, kEveryTarget},
    {"sthl", kKey, kEveryTarget},
    {"inc", kKey, kEveryTarget},
    {"dec", kKey, kEveryTarget},
    {"first_byte", kKey, kEveryTarget},
    {"last_byte", kKey, kEveryTarget},
    {"page", kKey, kEveryTarget},

    {"constr", kKey, kEveryTarget},
    {"length", kKey, kEveryTarget},
    {"concatstr", kKey, kEveryTarget},
    {"sub", kKey, kEveryTarget},

    {"readkey", kKey, kEveryTarget},
    {"waitkey", kKey, kEveryTarget},
    {"transkey", kKey, kEveryTarget},
    {"locate_t", kKey, kEveryTarget},
    {"locate_m", kKey, kEveryTarget},
    {"disp", kKey, kEveryTarget},

    {"get_rand", kKey, kEveryTarget},
    {"rand", kKey, kEveryTarget},
    {"save_rand", kKey, kEveryTarget},

    {"pt_on", kKey, kEveryTarget},
    {"pt_off", kKey, kEveryTarget},
    {"pt_xor", kKey, kEveryTarget},
    {"sprite", kKey, kEveryTarget},
    {"circle", kKey, kEveryTarget},

    {"send_byte", kKey, kEveryTarget},
    {"get_byte", kKey, kEveryTarget},

    {"cls", kKey, kEveryTarget},
    {"cleartext", kKey, kEveryTarget},
    {"normal", kKey, kEveryTarget},
    {"reverse", kKey, kEveryTarget},
    {"alttext_on", kKey, kEveryTarget},
    {"alttext_off", kKey, kEveryTarget},
    {"scroll_on", kKey, kEveryTarget},
    {"scroll_off", kKey, kEveryTarget},
    {"clrgraph_on", kKey, kEveryTarget},
    {"clrgraph_off", kKey, kEveryTarget},
    {"apd_on", kKey, kEveryTarget},
    {"apd_off", kKey, kEveryTarget},
    {"apd_reset", kKey, kShellTargets},
    {"altgraph_on", kKey, kTi82Targets},
    {"altgraph_off", kKey, kTi82Targets},
    {"chk_on", kKey, kShellTargets},
    {"chk_off", kKey, kShellTargets},
    {"warp_on", kKey, kShellTargets},
    {"warp_off", kKey, kShellTargets},
    {"power_down", kKey, kShellTargets},
    {"writeto_lcd", kKey, kSystemTargets},
    {"writeto_mem", kKey, kSystemTargets},
};

}  // namespace availability_rows

// Every operator and keyword, operators first, each once.
constexpr std::span<const Availability> availability_table() { return availability_rows::kTable; }

namespace availability_rows {
// Built from the finished table at compile time, so it has to be declared after kTable. It takes
// its rows from there, which means a new word needs no second entry here.
inline constexpr WordIndex kIndex(kTable);
}  // namespace availability_rows

// Looks the word up through the index instead of walking the rows. The result can be nullptr, so a
// caller must test it before reading the row, as offered() does.
constexpr const Availability* find_availability(std::string_view word) {
  return availability_rows::kIndex.find(word);
}

// A word without a row and a word whose row lacks the target both give false, so a caller that
// must tell the two apart needs find_availability().
constexpr bool offered(std::string_view word, Target target) {
  const Availability* a = find_availability(word);
  // The null test has to come first: it stops the row from being read when there is none.
  return a != nullptr && a->targets.has(target);
}

namespace availability_rows {
// Compares each row with the whole table, itself included, so a unique word counts exactly 1 and a
// repeated one 2 or more. Only the spelling is compared: one word entered both as an operator and
// as a keyword fails as well.
constexpr bool each_word_once() {
  for (const Availability& a : kTable) {
    std::size_t rows = 0;
    // The comparison adds 1 when the words match and 0 when they differ.
    for (const Availability& b : kTable) rows += a.word == b.word;
    if (rows != 1) return false;
  }
  return true;
}
// Stops the build on a repeated word, since a lookup by word alone could not tell two rows apart.
static_assert(each_word_once(), "a word with two availability rows");
}  // namespace availability_rows

}  // namespace kiv
