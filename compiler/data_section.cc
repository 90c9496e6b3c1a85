/*
 * Resolves a runtime block's constant table into the lines one target writes. Overrides are
 * applied to a copy while every check reads the untouched table, and inserts follow once all of
 * them have been checked. The results are views, so the tables' text must outlive them.
 */
#include "data_section.h"

#include <stdexcept>
#include <string>

namespace kiv {

std::vector<std::string_view> block_for(Target target, std::span<const std::string_view> lines,
                                        std::span<const LineOverride> overrides,
                                        std::span<const LineInsert> inserts) {
  std::vector<std::string_view> out(lines.begin(), lines.end());
  for (const LineOverride& o : overrides) {
    if (o.line >= lines.size())
      throw std::logic_error("override of line " + std::to_string(o.line) + " past the block");
    // Compared for every target, before the target test, so a stale override throws even where it
    // would not apply.
    if (lines[o.line] != o.replaces)
      throw std::logic_error("override of line " + std::to_string(o.line) + " expects \"" +
                             std::string(o.replaces) + "\", the block holds \"" +
                             std::string(lines[o.line]) + "\"");
    if (o.targets.has(target)) out[o.line] = o.text;
  }
  // From the last insert back, so each one's line number still counts in the
  // table as it stands.
  std::size_t previous = 0;
  for (const LineInsert& i : inserts) {
    // An insert at lines.size() is allowed and lands after the last line.
    if (i.before > lines.size() || i.before < previous)
      throw std::logic_error("insert before line " + std::to_string(i.before) +
                             " out of range or order");
    previous = i.before;
  }
  // Inserts sharing a position keep their table order, since the later one goes in first.
  for (auto it = inserts.rbegin(); it != inserts.rend(); ++it)
    if (it->targets.has(target)) out.insert(out.begin() + it->before, it->text);
  return out;
}

TargetBlocks::TargetBlocks(std::span<const std::string_view> lines,
                           std::span<const LineOverride> overrides,
                           std::span<const LineInsert> inserts) {
  for (Target t : kTargets) blocks_[index_of(t)] = block_for(t, lines, overrides, inserts);
}

}  // namespace kiv
