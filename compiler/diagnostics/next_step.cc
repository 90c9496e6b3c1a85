/*
 * Explains a refused line in the notes that follow its error: why it was refused and what would
 * compile instead. note_unrecognized goes from the surest cause to the weakest guess: a statement
 * of other targets, then a word in kNotYet, then the nearest spelling by word_distance. Line
 * numbers of refused `if` and `while` openings are kept in st.warnings, where note_stray_closing
 * finds them later and points back to the line where the trouble began. An opening must therefore
 * be remembered before its closing word is met.
 */
#include "diagnostics/next_step.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "diagnostics/quoting.h"
#include "errors.h"
#include "state.h"
#include "statement.h"
#include "statement_table.h"
#include "vars/operand.h"

namespace kiv {

namespace {

// Where a target lacks a statement, the nearest way to do the same there.
// A row goes when every target offers its statement.
constexpr WayHere kNearestWays[] = {
    {"chk_on", "it sets a bit of the shell's, and this calculator runs the program without a "
               "shell: leave the line out"},
    {"chk_off", "it sets a bit of the shell's, and this calculator runs the program without a "
                "shell: leave the line out"},
    {"warp_on", "it sets a bit of the shell's, and this calculator runs the program without a "
                "shell: leave the line out"},
    {"warp_off", "it sets a bit of the shell's, and this calculator runs the program without a "
                 "shell: leave the line out"},
};

// Words the language does not have, and how to write them; %1 and %2 stand
// for the statement's first and last operands. A row goes when its word
// becomes a statement.
constexpr WayHere kNotYet[] = {
    {"<>", "KIV has no `<>`: write `(%1 != %2)`"},
    {"=<", "KIV has no `=<`: write `(%1 <= %2)`"},
    {"=>", "KIV has no `=>`: write `(%1 >= %2)`"},
    {"elseif", "KIV has no `elseif`: write an `if` ... `endif` inside the `else`"},
    {"elif", "KIV has no `elif`: write an `if` ... `endif` inside the `else`"},
    {"wend", "KIV closes a `while` with `endwhile`"},
    {"end", "KIV closes an `if` with `endif`, a `while` with `endwhile` and a `for` with `next`"},
};

// Null when no row has the word. The comparison is exact, capitals included.
const WayHere* find_way(std::span<const WayHere> ways, std::string_view word) {
  for (const WayHere& w : ways)
    if (w.word == word) return &w;
  return nullptr;
}

// With `a` first and `b` last, `(%1 != %2)` becomes `(a != b)`. A `%` before any other character,
// or at the very end, is copied as it is, and the operands put in are not searched again.
std::string filled(std::string_view how, std::string_view first, std::string_view last) {
  std::string out;
  for (std::size_t i = 0; i < how.size(); ++i) {
    if (how[i] == '%' && i + 1 < how.size() && (how[i + 1] == '1' || how[i + 1] == '2')) {
      out += how[i + 1] == '1' ? first : last;
      ++i;
    } else {
      out += how[i];
    }
  }
  return out;
}

// "kiv85, kiv82-oshell and kiv82-ash".
std::string programs_offering(const StatementRow& row) {
  std::vector<std::string_view> names;
  for (Target t : kTargets)
    if (row.targets.has(t)) names.push_back(profile_for(t).program);
  std::string out;
  // Each separator goes in front of its name: none before the first, ` and ` before the last, a
  // comma otherwise.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return out;
}

// The closest of `candidates` to `word`, within a distance that still
// reads as a slip: 1 for words of three or four letters, 2 from five on;
// shorter words are close to too much.
template <typename Names>
std::string_view closest(std::string_view word, const Names& candidates) {
  if (word.size() < 3) return {};
  const int allowed = word.size() >= 5 ? 2 : 1;
  std::string_view best;
  // One more than allowed, so only a candidate within the limit can replace it. The strict
  // comparison below keeps the earlier of two equally close words, so the order of the candidates
  // decides a tie.
  int best_distance = allowed + 1;
  for (std::string_view c : candidates) {
    const std::size_t longer = std::max(c.size(), word.size()), shorter = std::min(c.size(), word.size());
    // The distance is never less than the difference in length, so these candidates are dropped
    // without filling the table. The word itself is no slip and is passed over.
    if (c == word || longer - shorter > static_cast<std::size_t>(allowed)) continue;
    const int d = word_distance(word, c);
    if (d < best_distance) {
      best = c;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace

std::span<const WayHere> nearest_ways() { return kNearestWays; }
std::span<const WayHere> not_yet_words() { return kNotYet; }

int word_distance(std::string_view a, std::string_view b) {
  // Three rows of the table (a swap looks two rows back), on the stack:
  // words longer than a statement's are never close to one.
  constexpr std::size_t kLongest = 31;
  // The longer length is the most the distance can be, and here it is far beyond what closest
  // accepts. Two equal words of this length get it as well, not 0. The return also keeps the
  // indices below inside the rows.
  if (a.size() > kLongest || b.size() > kLongest) return static_cast<int>(std::max(a.size(), b.size()));
  std::array<int, kLongest + 1> before{}, previous{}, current{};
  // Row 0: reaching the first j letters of b from nothing takes j insertions, so an empty a ends
  // with the length of b.
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const int change = a[i - 1] == b[j - 1] ? 0 : 1;
      // The cheapest of dropping a letter of a, inserting one of b, and keeping or changing the
      // pair.
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
      // For `whlie` against `while`, at i = 4 and j = 4 the pairs `li` and `il` cross; before[2]
      // is 0, the cost of `wh` against `wh`, so the swap costs 1 where two changes would cost 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        current[j] = std::min(current[j], before[j - 2] + 1);
    }
    // The older row must be saved before previous is overwritten. What stays in current does no
    // harm, as the next pass writes every column it reads.
    before = previous;
    previous = current;
  }
  return previous[b.size()];
}

void note_unrecognized(State& st, const Statement& s) {
  // A label or Z80 line has had its warning, which names the cause.
  if (!notes_wanted(st) || !st.warnings.check_statements) return;
  const Target here = st.profile.target;
  // The table knows the word but this target lacks it, so a guess at the spelling would mislead.
  if (s.keyword != nullptr && !s.keyword->targets.has(here)) {
    std::string text = quoted(s.keyword->word) + " is offered by " + programs_offering(*s.keyword) +
                       ", not by " + std::string(st.profile.program);
    if (const WayHere* way = find_way(kNearestWays, s.keyword->word)) text += "; here " + std::string(way->how);
    note(st, text);
    return;
  }
  // An operator such as `<>` stands second, between the operands its row needs; words such as
  // `elseif` stand first, and their rows have no operands to fill in.
  if (const WayHere* way = find_way(kNotYet, s.second)) return note(st, filled(way->how, s.first, s.last));
  if (const WayHere* way = find_way(kNotYet, s.first)) return note(st, filled(way->how, s.word1, s.last));
  // Only keywords this target offers are candidates, so the note does not suggest a word that
  // would be refused in turn.
  std::vector<std::string_view> words;
  for (const StatementRow& row : statement_rows())
    if (row.kind == WordKind::Keyword && row.targets.has(here)) words.push_back(row.word);
  if (const std::string_view near = closest(s.first, words); !near.empty()) {
    note(st, "did you mean " + quoted(near) + "?");
    // Its closing word will find no block open.
    if (near == "if") remember_refused_opening(st, Block::If);
    if (near == "while") remember_refused_opening(st, Block::While);
  }
}

void note_condition(State& st, std::string_view word, const Operand& op,
                    std::string_view condition) {
  if (word == "if") remember_refused_opening(st, Block::If);
  if (word == "while") remember_refused_opening(st, Block::While);
  if (!notes_wanted(st)) return;
  std::string why;
  if (op.form == OperandForm::Stacked)
    why = "the part in parentheses leaves a word";
  else if (op.form == OperandForm::Constant)
    why = quoted(condition) + " is a number of four or more characters, which is a word";
  else if (op.is_element())
    why = quoted(condition) + " is an element of a word array";
  else
    why = quoted(condition) + " is a word";
  const bool block = word == "if" || word == "while";
  // A stacked part has no name to show, so a made-up one stands in. For a word variable `score`,
  // `if` gets the example `if (score == 0)` and `and` gets `(score == 0)`.
  const std::string example = op.form == OperandForm::Stacked ? "(w + 1)" : std::string(condition);
  note(st, why + " and " + quoted(word) + " takes a byte (" +
               (block ? "0 is false, anything else true" : "a truth value, 0 or 1") +
               "): compare it to make one, as in " +
               quoted(block ? std::string(word) + " (" + example + " == 0)" : "(" + example + " == 0)"));
  if (word == "if") remember_refused_opening(st, Block::If);
}

// For an `if` or a `while` only: anything but If goes on the list of whiles.
void remember_refused_opening(State& st, Block block) {
  (block == Block::If ? st.warnings.refused_ifs : st.warnings.refused_whiles)
      .push_back(st.line_number);
}

void note_stray_closing(State& st, Block block) {
  // Both arrays are indexed by the value of Block, so their order must stay that of the enum.
  static constexpr std::string_view kOpen[] = {"if", "while", "for"};
  static constexpr std::string_view kClose[] = {"endif", "endwhile", "next"};
  const std::string_view open = kOpen[static_cast<int>(block)];
  const std::string_view close = kClose[static_cast<int>(block)];
  std::vector<int>* refused = block == Block::If      ? &st.warnings.refused_ifs
                              : block == Block::While ? &st.warnings.refused_whiles
                                                      : nullptr;
  if (refused && !refused->empty()) {
    const int line = refused->back();
    refused->pop_back();
    note(st, "this follows from the error at line " + std::to_string(line) + ": its " + quoted(open) +
                 " was refused and opened no block for this " + quoted(close) +
                 " to close; mend that line and this error goes too");
    return;
  }
  note(st, "no " + quoted(open) + " is open here: remove this " + quoted(close) + ", or add the " +
               quoted(open) + " it should close");
}

void note_close_name(State& st, std::string_view name) {
  if (!notes_wanted(st)) return;
  // A name that begins otherwise is left out, because an operand spelt that way would not be read
  // as the variable.
  std::vector<std::string_view> names;
  for (const VarEntry& v : st.vars.entries())
    if (!v.name.empty() && v.name[0] >= 'a' && v.name[0] <= 'z') names.push_back(v.name);
  if (const std::string_view near = closest(name, names); !near.empty())
    note(st, "did you mean " + quoted(near) + "?");
}

}  // namespace kiv
