// Runs a KIV program on the emulated calculators and compares every
// declared variable's final bytes with the model's.
#pragma once

#include <string>
#include <vector>

#include "model.h"
#include "e2e_names.h"

namespace generative {

struct ProfileOutcome {
  e2e::Profile profile;
  bool optimised = false;  // compiled with -O
  bool matches = false;
  std::string difference;  // the first differences, or why the run failed
};

struct Outcome {
  ModelResult model;
  std::vector<ProfileOutcome> profiles;  // the profiles that have the program's statements
  bool valid() const { return model.valid; }
  bool matches() const;
  std::string report() const;  // the mismatching profiles and what differed
};

// The profiles a program runs on: inc and dec exist on the TI-85 and TI-82 only.
std::vector<e2e::Profile> profiles_for(const ModelResult& model);

// Runs the model and, when it takes the program, every profile in `only`
// (all that fit when empty), each compiled as it is and with -O.
Outcome check_program(const std::string& source, const ModelOptions& options = {},
                      const std::vector<e2e::Profile>& only = {});

}  // namespace generative

namespace generative {

// What the model left in a variable, as the regression table writes it: a
// byte, word or permanent variable as its number, an element "a[3]" or
// "m{1,2}" with constant indices as its number, a string variable as its
// text in double quotes.
std::string model_value(const ModelResult& model, const std::string& what);

}  // namespace generative
