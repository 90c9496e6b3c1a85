#include "seeds.h"

#include "shrink.h"

namespace generative {

// Forms whose faults are still open stay out of the fixed seeds, each
// switched off here with the name of its row in the regression table. None
// is open now.
Features suite_features() { return Features{}; }

ModelOptions suite_model_options() { return ModelOptions{}; }

SeedResult check_seed(uint64_t seed) {
  SeedResult r;
  r.seed = seed;
  r.program = generate_program(seed, suite_features());
  r.outcome = check_program(r.program, suite_model_options());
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
  Outcome first = check_program(r.program, suite_model_options(), {profile});
  auto fails = [&](const std::string& source) {
    Outcome o = check_program(source, suite_model_options(), {profile});
    return o.valid() && !o.matches() && builds(o) == builds(first);
  };
  std::string small = shrink(r.program, fails);
  return "smallest program:\n" + small + check_program(small, suite_model_options()).report();
}

}  // namespace generative
