// Finds a name among the names of a growing list by its position in the
// list: the one index of the compiler, for the variable table and for the
// constant tables looked up by word (statements, disp modes). Every operand
// of every line is looked up, in tables of up to a hundred thousand names;
// a node-based hash map follows two or three pointers per lookup, each a
// likely cache miss at that size (bench/index_bench.cc: the compile takes a
// third longer with std::unordered_map). This index keeps one flat array of
// slots, each holding a position and its name's hash, so a lookup reads one
// slot (rarely a few neighbours) and then the one name it points to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "text.h"

namespace kiv {

class NameIndex {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // The position recorded for `name`, or kNone. `name_of(position)` gives the
  // list's name at a recorded position.
  template <typename NameOf>
  std::size_t find(std::string_view name, const NameOf& name_of) const {
    return find(name, hash(name), name_of);
  }
  // The same, given the name's hash().
  template <typename NameOf>
  std::size_t find(std::string_view name, std::uint32_t h, const NameOf& name_of) const {
    if (slots_.empty()) return kNone;
    for (std::size_t i = h & mask(); slots_[i].used(); i = (i + 1) & mask())
      if (slots_[i].hash == h && same_text(name_of(slots_[i].position()), name))
        return slots_[i].position();
    return kNone;
  }

  // Records `position` for `name`, replacing the position it had.
  template <typename NameOf>
  void assign(std::string_view name, std::size_t position, const NameOf& name_of) {
    // At most half the slots in use keeps the runs of neighbours short.
    if (2 * (used_ + 1) > slots_.size()) grow();
    const std::uint32_t h = hash(name);
    std::size_t i = h & mask();
    for (; slots_[i].used(); i = (i + 1) & mask()) {
      if (slots_[i].hash == h && same_text(name_of(slots_[i].position()), name)) {
        slots_[i].set(h, position);
        return;
      }
    }
    slots_[i].set(h, position);
    ++used_;
  }

 public:
  // FNV-1a, inlined: names are a few characters, and a library call to hash
  // them costs more than the loop. The final mix spreads the high bits into
  // the low ones the mask keeps.
  static std::uint32_t hash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t position_plus_one = 0;  // 0: the slot is free
    bool used() const { return position_plus_one != 0; }
    std::size_t position() const { return position_plus_one - 1; }
    void set(std::uint32_t h, std::size_t p) {
      hash = h;
      position_plus_one = static_cast<std::uint32_t>(p + 1);
    }
  };

  std::size_t mask() const { return slots_.size() - 1; }

  // Doubles the slots (a power of two, so a hash picks its slot by a mask)
  // and places each recorded position again by its kept hash.
  void grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : 2 * slots_.size());
    old.swap(slots_);
    for (const Slot& s : old) {
      if (!s.used()) continue;
      std::size_t i = s.hash & mask();
      while (slots_[i].used()) i = (i + 1) & mask();
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// The rows of a constant table by their `word` member; of rows with the same
// word the first is found. `rows` must outlive the index.
template <typename Row>
class RowIndex {
 public:
  explicit RowIndex(std::span<const Row> rows) : rows_(rows) {
    // From the last row back, so that the first row of a word is recorded last.
    for (std::size_t r = rows.size(); r-- > 0;) index_.assign(rows[r].word, r, word_of());
  }
  // The row with this word, or null.
  const Row* find(std::string_view word) const {
    const std::size_t p = index_.find(word, word_of());
    return p == NameIndex::kNone ? nullptr : &rows_[p];
  }

 private:
  auto word_of() const {
    return [this](std::size_t p) -> std::string_view { return rows_[p].word; };
  }

  std::span<const Row> rows_;
  NameIndex index_;
};

}  // namespace kiv
