// Checking generated programs: one seed, and the search for the smallest
// program that still shows a mismatch.
#pragma once

#include <cstdint>
#include <string>

#include "check.h"
#include "generator.h"

namespace generative {

// The features and model rules the fixed seeds and the soak run use.
Features suite_features();
ModelOptions suite_model_options();

struct SeedResult {
  uint64_t seed = 0;
  std::string program;
  ModelOptions options;  // the suite's, with the program's case mode
  Outcome outcome;
};

// Checks a program of its own (a seed of 0).
SeedResult check_source(const std::string& source, bool inverted_case = false);

SeedResult check_seed(uint64_t seed);

// The smallest program that still mismatches on the first profile that
// mismatched, with the report of that program.
std::string shrunk_report(const SeedResult& r);

}  // namespace generative
