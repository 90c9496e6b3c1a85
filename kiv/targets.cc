/*
 * Joins the name of each target from the target list with kiv's own calculator file facts into one
 * table, built at compile time, and answers lookups from it.
 */
#include "targets.h"

#include <array>
#include <string>

namespace kiv::tool {

namespace {

// kiv's own facts of each target: the calculator file it writes.
struct FileFacts {
  Target target;
  CalcFile file;
  std::string_view extension;
};

constexpr FileFacts kFiles[] = {
    {Target::TI85, CalcFile::kS85String, ".85s"},
    {Target::TI82_OSHELL, CalcFile::kP82Oshpak, ".82p"},
    {Target::TI82_ASH, CalcFile::kP82Wrap82, ".82p"},
    {Target::TI83, CalcFile::kP83HexText, ".83p"},
    {Target::TI86, CalcFile::kP86Asm, ".86p"},
};

// One record for each target, in the order of the target list.
constexpr bool one_record_each() {
  // The count is compared first, so the loop does not index past a table that is too short.
  if (std::size(kFiles) != kTargetCount) return false;
  for (Target t : kiv::kTargets)
    if (kFiles[index_of(t)].target != t) return false;
  return true;
}
// kInfo picks its records by index_of, so a record out of order would give a target another's file
// kind and extension; this stops the build instead.
static_assert(one_record_each());

constexpr std::array<TargetInfo, kTargetCount> kInfo = [] {
  std::array<TargetInfo, kTargetCount> all{};
  for (Target t : kiv::kTargets) {
    const FileFacts& f = kFiles[index_of(t)];
    all[index_of(t)] = {names_of(t).name, t, t, f.file, f.extension};
  }
  return all;
}();

}  // namespace

std::span<const TargetInfo> all_targets() { return kInfo; }

std::optional<TargetInfo> find_target(std::string_view name) {
  for (const TargetInfo& t : kInfo)
    if (t.name == name) return t;
  return std::nullopt;
}

std::string_view target_names() {
  // Built at the first call and kept, since the returned view points into it.
  static const std::string names = [] {
    std::string s;
    for (const TargetInfo& t : kInfo) s.append(s.empty() ? "" : ", ").append(t.name);
    return s;
  }();
  return names;
}

}  // namespace kiv::tool
