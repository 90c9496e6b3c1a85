// Which run of a round first appended a name, by the name's lookup key
// (VarTable::lookup_key): the few names appended in a round against the many
// looked up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiv::parallel {

// From the lookup keys of names to the first run that appended a name of
// that key. Two names of one key count as the same: at worst a piece runs
// again.
class KeyMap {
 public:
  void insert(std::uint64_t key, std::uint32_t run) {
    if (2 * (used_ + 1) > slots_.size()) grow();
    place({key, run + 1});
  }
  // Whether a run before `run` appended a name of this key.
  bool first_before(std::uint64_t key, std::uint32_t run) const {
    if (slots_.empty()) return false;
    for (std::size_t i = key & mask(); slots_[i].run_plus_one != 0; i = (i + 1) & mask())
      if (slots_[i].key == key) return slots_[i].run_plus_one - 1 < run;
    return false;
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t run_plus_one = 0;  // 0: the slot is free
  };
  std::size_t mask() const { return slots_.size() - 1; }
  void place(Slot s) {
    std::size_t i = s.key & mask();
    for (; slots_[i].run_plus_one != 0; i = (i + 1) & mask())
      if (slots_[i].key == s.key) return;  // the first run to append it stays
    slots_[i] = s;
    ++used_;
  }
  void grow() {
    std::vector<Slot> old(slots_.empty() ? 256 : 2 * slots_.size());
    old.swap(slots_);
    used_ = 0;
    for (const Slot& s : old)
      if (s.run_plus_one != 0) place(s);
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace kiv::parallel
