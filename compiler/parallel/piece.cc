/*
 * Turns counts a piece made from 0 into the values a compile in order would give. relative_start
 * strips a round's start down to what a piece can begin with; after the run, relative_run_holds
 * compares it with the true end of the piece before, and only then may absolute_end add that end's
 * counters. The result serves as `before` for the next piece, so pieces must be taken in order.
 * The same bases later go to replace_marks for the text.
 */
#include "parallel/piece.h"

#include <charconv>

#include "vars/declarations.h"

namespace kiv::parallel {

namespace {

bool no_open_blocks(const Carried& c) {
  return c.control.if_stack.empty() && c.control.while_stack.empty() &&
         c.control.for_stack.empty() && c.warnings.ifs.empty() && c.warnings.whiles.empty() &&
         c.warnings.fors.empty();
}

}  // namespace



void forget_line_marks(Carried& c) {
  c.control.while_label_line = -1;
}


Bases bases_of(const Carried& c) {
  // The order must follow Counter, whose values index this array in replace_marks and
  // absolute_end.
  return {c.loop_label, c.control.not_counter, c.control.if_counter, c.control.while_counter,
          c.control.sub_skip_counter, c.offset};
}

void replace_marks(std::string& text, const Bases& bases) {
  std::size_t at = text.find(kMarkStart);
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  std::size_t done = 0;
  while (at != std::string::npos) {
    // Each mark must be complete: start, letter, number, end. Only relative runs' text comes here,
    // and sources holding mark bytes get no such runs.
    const std::size_t end = text.find(kMarkEnd, at);
    out.append(text, done, at - done);
    const int counter = text[at + 1] - 'A';
    int counted = 0;
    std::from_chars(text.data() + at + 2, text.data() + end, counted);
    // With 30 as the third base, a mark of C and 2 becomes 32.
    int value = bases[static_cast<std::size_t>(counter)] + counted;
    if (counter == static_cast<int>(Counter::Offset)) value = wrap16(value);
    out += std::to_string(value);
    done = end + 1;
    at = text.find(kMarkStart, done);
  }
  out.append(text, done);
  text = std::move(out);
}

Start end_of(const Run& r) { return Start{static_cast<const Carried&>(r.st), r.st.data.flags}; }

Start relative_start(const Start& round) {
  Start s = round;
  Carried& c = s.carried;
  c.loop_label = 0;
  c.control.not_counter = c.control.if_counter = c.control.while_counter = 0;
  c.control.sub_skip_counter = 0;
  c.offset = 0;
  // Starting with no block open is why relative_run_holds refuses a piece that follows an open
  // one.
  c.control.if_stack.clear();
  c.control.elses.clear();
  c.control.while_stack.clear();
  c.control.for_stack.clear();
  c.warnings.ifs.clear();
  c.warnings.whiles.clear();
  c.warnings.fors.clear();
  return s;
}

bool relative_run_holds(const Run& r, const Start& before, const Start& round) {
  const Carried& b = before.carried;
  // Offsets count from the true one at `before` whatever var_loc did before;
  // the area's name is written as it was at `round`.
  if (!no_open_blocks(b) || b.area != round.carried.area ||
      b.string_counter != r.start.carried.string_counter)
    return false;
  // A flag set since the round's start that the piece asked for and found
  // unset. (A routine it appended again is left out at the join.)
  if ((r.st.data.found_unset & before.flags & ~round.flags).any()) return false;
  // An undeclared name reported since the round's start, reported again.
  for (const std::string& name : r.st.warnings.undeclared.own())
    if (!round.carried.warnings.undeclared.contains(name) && b.warnings.undeclared.contains(name))
      return false;
  return true;
}

Start absolute_end(const Run& r, const Start& before) {
  Start e = end_of(r);
  Carried& c = e.carried;
  const Bases b = bases_of(before.carried);
  auto base = [&](Counter k) { return b[static_cast<std::size_t>(k)]; };
  c.loop_label += base(Counter::Loop);
  c.control.not_counter += base(Counter::Not);
  c.control.if_counter += base(Counter::If);
  c.control.while_counter += base(Counter::While);
  c.control.sub_skip_counter += base(Counter::SubSkip);
  // An unchanged area_moves means the offset still counts from 0: 6 after a base of 100 gives 106.
  // After a move it is already absolute, and adding the base would spoil it.
  if (c.area_moves == r.start.carried.area_moves) c.offset = wrap16(c.offset + base(Counter::Offset));
  // The stacks began empty, so every label left here was counted by this piece and needs the base.
  for (int& n : c.control.if_stack) n += base(Counter::If);
  for (int& n : c.control.while_stack) n += base(Counter::While);
  for (ForLoop& loop : c.control.for_stack)
    if (loop.label >= 0) loop.label += base(Counter::Loop);
  for (OpenedBlock& o : c.warnings.ifs) o.label += base(Counter::If);
  for (OpenedBlock& o : c.warnings.whiles) o.label += base(Counter::While);
  for (OpenedBlock& o : c.warnings.fors)
    if (o.label >= 0) o.label += base(Counter::Loop);
  e.flags |= before.flags;
  // The caller adds only the last kept end's own names to its table, so names from earlier pieces
  // must be carried along.
  for (const std::string& name : before.carried.warnings.undeclared.own())
    c.warnings.undeclared.insert(name);
  return e;
}

}  // namespace kiv::parallel
