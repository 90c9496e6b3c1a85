// The kiv command line: kiv build, kiv run, --help, --version.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "targets.h"

namespace kiv::tool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a build or run that failed
inline constexpr int kExitUsage = 2;

struct BuildRequest {
  std::string source;
  TargetInfo target;
  std::string output;                     // empty: next to the source
  std::vector<std::string> include_dirs;  // -I, in order
  std::string name;                       // empty: the source's base name
  bool inverted = false;
  bool optimise = false;  // -O
  std::optional<std::string> description;
  bool emulator = false;
  bool werror = false;  // a compiler warning fails the build
};

struct Dump {
  std::string name;
  char kind = 'b';  // b byte, w word, s string
};

struct RunRequest {
  std::string source;
  TargetInfo target;
  bool inverted = false;
  bool optimise = false;  // -O
  std::string keys;       // names or numbers, comma-separated
  std::string keys_file;  // a key script: one a line, # comments
  std::string screen;  // PNG path
  bool text = false;
  std::vector<Dump> dumps;
  uint64_t max_steps = 10'000'000;
  std::string link;    // the partner's source
  bool trace = false;
  bool werror = false;  // a compiler warning fails the run before it starts
};

// Reports a wrong command line on `err` and gives kExitUsage.
int usage_error(const std::string& why, std::ostream& err);

// Runs kiv on its arguments (without the program name).
int kiv_main(std::span<const std::string> args, std::ostream& out, std::ostream& err);

int run_build(const BuildRequest& request, std::ostream& out, std::ostream& err);
int run_program(const RunRequest& request, std::ostream& out, std::ostream& err);

}  // namespace kiv::tool
