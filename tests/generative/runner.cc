// The generative test by hand:
//   kiv_generative print <n>           prints seed n's program
//   kiv_generative seed <n>            prints seed n's program and checks it
//   kiv_generative all <n>             the same with the forms of open faults too
//   kiv_generative soak <seconds>      checks random seeds until the time is up
//   kiv_generative file <path>         checks (and shrinks) a program of your own
//   kiv_generative file1 <path>        the same in the inverted case mode
// A mismatch is shrunk to its smallest program and printed.
#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "seeds.h"
#include "shrink.h"

namespace {

using generative::SeedResult;

int report(const SeedResult& r, bool print_program) {
  if (print_program) std::cout << r.program;
  if (!r.outcome.valid()) {
    std::cout << "seed " << r.seed << ": " << r.outcome.report();
    return 2;
  }
  if (r.outcome.matches()) {
    std::cout << "seed " << r.seed << ": matches on " << r.outcome.profiles.size() << " profiles\n";
    return 0;
  }
  std::cout << "seed " << r.seed << " mismatches:\n"
            << r.outcome.report() << generative::shrunk_report(r);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kiv_generative print <n> | seed <n> | all <n> | soak <seconds> | file <path> | file1 <path>\n";
    return 2;
  }
  std::string mode = argv[1];
  if (mode == "print") {
    generative::Program p = generative::generate_program(std::stoull(argv[2]), generative::suite_features());
    std::cout << (p.inverted_case ? "; inverted case mode\n" : "") << p.source;
    return 0;
  }
  if (mode == "seed") return report(generative::check_seed(std::stoull(argv[2])), true);
  if (mode == "all") {
    generative::Program p = generative::generate_program(std::stoull(argv[2]));
    SeedResult r = generative::check_source(p.source, p.inverted_case);
    r.seed = std::stoull(argv[2]);
    return report(r, false);
  }
  if (mode == "file" || mode == "file1") {
    std::ifstream in(argv[2]);
    std::stringstream text;
    text << in.rdbuf();
    return report(generative::check_source(text.str(), mode == "file1"), false);
  }
  if (mode != "soak") return 2;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::stol(argv[2]));
  std::mt19937_64 pick(std::random_device{}());
  long programs = 0, invalid = 0, mismatches = 0;
  while (std::chrono::steady_clock::now() < until) {
    SeedResult r = generative::check_seed(pick());
    ++programs;
    if (!r.outcome.valid()) ++invalid;
    else if (!r.outcome.matches()) ++mismatches, report(r, false);
  }
  std::cout << programs << " programs, " << invalid << " not taken by the model, " << mismatches
            << " mismatching\n";
  return mismatches ? 1 : 0;
}
