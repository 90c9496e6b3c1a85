// Compiles one documentation example in memory and collects everything the
// compiler said about it: numbered error lines and warnings.
#pragma once

#include <string>
#include <string_view>

#include "profiles.h"

namespace kiv::docs {

struct ExampleResult {
  std::string console;      // everything printed on the console stream
  std::string diagnostics;  // the warning stream
  int errors = 0;
  int warnings = 0;
};

ExampleResult compile_example(Target target, std::string_view source);

}  // namespace kiv::docs
