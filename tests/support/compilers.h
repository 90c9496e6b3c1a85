// Where the build put each target's compiler, for tests that run them all.
// The including test's build defines KIV_COMPILER_DIR (the top CMakeLists.txt,
// KIV_COMPILER_PATHS).
#pragma once

#include <string>

#include "target_list.h"

namespace test_support {

inline std::string compiler_path(kiv::Target t) {
  return std::string(KIV_COMPILER_DIR) + "/" + std::string(kiv::names_of(t).program);
}

}  // namespace test_support
