// The notes that follow an error or a warning on the diagnostics stream
// ("game.kiv:12: note: ..."): what the line could have meant, and how to
// write it so that it compiles. They are made from the statement table and
// the targets it names, and change nothing else.
#pragma once

#include <span>
#include <string_view>

namespace kiv {

struct Operand;
struct State;
struct Statement;

// After error 7: a statement this target does not offer (the targets that
// do, and the nearest way here), a word the language does not have (how to
// write it), or a word close to a statement ("did you mean").
void note_unrecognized(State& st, const Statement& s);

// After error 6: why `condition` is no byte, and the fix. `word` is the
// statement that wanted the byte (if, while, and, or, not); `written` is the
// condition as the statement wrote it.
void note_condition(State& st, std::string_view word, const Operand& condition,
                    std::string_view written);

// An `if` or `while` whose opening was refused, so that the closing word
// that then finds no open block can say where its error comes from.
enum class Block { If, While, For };
void remember_refused_opening(State& st, Block block);
// After error 0 at an `endif`, `endwhile` or `next` that finds no open block.
void note_stray_closing(State& st, Block block);

// After an undeclared-variable warning: a declared name close to it.
void note_close_name(State& st, std::string_view name);

// What a statement some target lacks is written as where it is missing;
// and how to write today what the language does not have yet. Each row
// goes when the word is offered everywhere, or becomes a statement.
struct WayHere {
  std::string_view word;
  std::string_view how;
};
std::span<const WayHere> nearest_ways();
std::span<const WayHere> not_yet_words();

// The distance between two words: insertions, deletions, changes and
// swaps of two neighbours, each counting 1.
int word_distance(std::string_view a, std::string_view b);

}  // namespace kiv
