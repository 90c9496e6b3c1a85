// Finds the row of a constant table by its word. Every line is looked up in
// several such tables (availability, dispatch, the line checks' shapes), so
// a walk through all rows per word shows in the compile time; the index
// sorts the rows once, at compile time, and searches by halves.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace kiv {

// Shorter words first, then byte order: most comparisons settle on the length
// alone. The words are a few characters long, so a plain loop compares them
// sooner than a call to the library's memcmp does.
constexpr bool word_before(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size();
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
  return false;
}

constexpr bool same_word(std::string_view a, std::string_view b) {
  return !word_before(a, b) && !word_before(b, a);
}

// `Row` has a `word` member; `rows` must outlive the index (tables are
// namespace-scope constants).
template <typename Row, std::size_t N>
class WordIndex {
 public:
  constexpr explicit WordIndex(const Row (&rows)[N]) : rows_(rows) {
    for (std::size_t i = 0; i < N; ++i) order_[i] = i;
    // Rows with the same word keep their table order, so find() gives the first.
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
      return word_before(rows[a].word, rows[b].word) ||
             (same_word(rows[a].word, rows[b].word) && a < b);
    });
  }

  // The row with this word (the first in table order if several have it), or
  // null.
  constexpr const Row* find(std::string_view word) const {
    const auto it = std::lower_bound(order_.begin(), order_.end(), word,
                                     [&](std::size_t i, std::string_view w) {
                                       return word_before(rows_[i].word, w);
                                     });
    return it == order_.end() || !same_word(rows_[*it].word, word) ? nullptr : &rows_[*it];
  }

 private:
  const Row* rows_;
  std::array<std::size_t, N> order_{};
};

}  // namespace kiv
