// The targets of the tool chain, written once. Each X(...) names a target:
// its name in the code, the compiler program bound to it, and its name on
// kiv's command line (--target), in the examples and in the tests' files.
// CMake reads the same lines to build one compiler per target (the top
// CMakeLists.txt), so keep one X(...) a line, in that form. The compiler's
// profiles, the emulator's calculators and kiv's targets are records keyed by
// these names; each adds its own facts.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#define KIV_TARGET_LIST(X)                          \
  X(TI85, "kiv85", "ti85")                          \
  X(TI82_OSHELL, "kiv82-oshell", "ti82-oshell")     \
  X(TI82_ASH, "kiv82-ash", "ti82-ash")              \
  X(TI83, "kiv83", "ti83")                          \
  X(TI86, "kiv86", "ti86")

namespace kiv {

#define KIV_TARGET_ENUMERATOR(id, program, name) id,
enum class Target { KIV_TARGET_LIST(KIV_TARGET_ENUMERATOR) };
#undef KIV_TARGET_ENUMERATOR

struct TargetNames {
  Target target;
  std::string_view id;       // "TI82_OSHELL", as in the code (and in test names)
  std::string_view program;  // "kiv82-oshell"
  std::string_view name;     // "ti82-oshell"
};

#define KIV_TARGET_NAMES(id, program, name) TargetNames{Target::id, #id, program, name},
inline constexpr TargetNames kTargetNames[] = {KIV_TARGET_LIST(KIV_TARGET_NAMES)};
#undef KIV_TARGET_NAMES

inline constexpr std::size_t kTargetCount = std::size(kTargetNames);

// Every target, in the order of the list.
inline constexpr std::array<Target, kTargetCount> kTargets = [] {
  std::array<Target, kTargetCount> all{};
  for (std::size_t i = 0; i < kTargetCount; ++i) all[i] = kTargetNames[i].target;
  return all;
}();

inline constexpr std::size_t index_of(Target t) { return static_cast<std::size_t>(t); }

inline constexpr const TargetNames& names_of(Target t) { return kTargetNames[index_of(t)]; }

// The target of a --target name ("ti83"), if there is one.
inline constexpr std::optional<Target> target_named(std::string_view name) {
  for (const TargetNames& n : kTargetNames)
    if (n.name == name) return n.target;
  return std::nullopt;
}

}  // namespace kiv
