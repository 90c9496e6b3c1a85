// Finds the row of a constant table by its word. Every line is looked up in
// several such tables (the statements, the disp modes, the mnemonics), so
// a walk through all rows per word shows in the compile time. The index is a
// small hash table built at compile time: a word's hash picks a slot, and
// rows whose slots were taken went to the next free one, so a lookup reads a
// slot or two and compares one word.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text.h"

namespace kiv {

// `Row` has a `word` member; `rows` must outlive the index (tables are
// namespace-scope constants).
template <typename Row, std::size_t N>
class WordIndex {
 public:
  constexpr explicit WordIndex(const Row (&rows)[N]) : rows_(rows) {
    slots_.fill(kFree);
    // In table order, so that of rows with the same word the first is found.
    for (std::size_t r = 0; r < N; ++r) {
      std::size_t s = hash(rows[r].word);
      while (slots_[s] != kFree) {
        if (same_text(rows[slots_[s]].word, rows[r].word)) break;
        s = (s + 1) % kSlots;
      }
      if (slots_[s] == kFree) slots_[s] = static_cast<std::uint16_t>(r);
    }
  }

  // The row with this word (the first in table order if several have it), or
  // null.
  constexpr const Row* find(std::string_view word) const {
    for (std::size_t s = hash(word); slots_[s] != kFree; s = (s + 1) % kSlots)
      if (same_text(rows_[slots_[s]].word, word)) return &rows_[slots_[s]];
    return nullptr;
  }

 private:
  // Four slots per row keeps the runs of taken slots short.
  static constexpr std::size_t kSlots = 4 * N;
  static constexpr std::uint16_t kFree = 0xFFFF;
  static_assert(N < kFree, "a table too long for its index");

  // The length and three of the characters: enough to tell the table's words
  // apart, cheap enough for every word of every line.
  static constexpr std::size_t hash(std::string_view w) {
    if (w.empty()) return 0;
    const auto c = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(w[i])); };
    return (w.size() * 131 + c(0) * 31 + c(w.size() / 2) * 7 + c(w.size() - 1)) % kSlots;
  }

  const Row* rows_;
  std::array<std::uint16_t, kSlots> slots_{};
};

}  // namespace kiv
