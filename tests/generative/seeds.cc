#include "seeds.h"

#include "shrink.h"

namespace generative {

// Forms whose faults are still open stay out of the fixed seeds, each
// switched off here with the name of its row in the regression table. None
// is open now.
Features suite_features() { return Features{}; }

ModelOptions suite_model_options() { return ModelOptions{}; }

SeedResult check_source(const std::string& source, bool inverted_case) {
  SeedResult r;
  r.program = source;
  r.options = suite_model_options();
  r.options.inverted_case = inverted_case;
  r.outcome = check_program(r.program, r.options);
  return r;
}

SeedResult check_seed(uint64_t seed) {
  Program p = generate_program(seed, suite_features());
  SeedResult r = check_source(p.source, p.inverted_case);
  r.seed = seed;
  return r;
}

std::string shrunk_report(const SeedResult& r) {
  e2e::Profile profile = e2e::Profile::TI85;
  for (const ProfileOutcome& p : r.outcome.profiles)
    if (!p.matches) {
      profile = p.profile;
      break;
    }
  // A program that no longer builds shows another fault than one that
  // builds and computes wrong values.
  auto builds = [](const Outcome& o) {
    const std::string& d = o.profiles.front().difference;
    return d.rfind("compiling failed", 0) != 0 && d.rfind("the compiler reported", 0) != 0 &&
           d.rfind("assembling failed", 0) != 0;
  };
  Outcome first = check_program(r.program, r.options, {profile});
  auto fails = [&](const std::string& source) {
    Outcome o = check_program(source, r.options, {profile});
    return o.valid() && !o.matches() && builds(o) == builds(first);
  };
  std::string small = shrink(r.program, fails);
  return std::string("smallest program") + (r.options.inverted_case ? " (inverted case mode)" : "") + ":\n" +
         small + check_program(small, r.options).report();
}

}  // namespace generative
