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
  bool sizes = false;  // --sizes: bytes and T-states per source line
  bool werror = false;  // a compiler warning fails the build
};

// --dump NAME, NAME[i] or NAME{r,c}, then :w or :s.
struct Dump {
  std::string name;  // as given, without the kind
  char kind = 0;     // w word, s string; 0: as declared
};

struct RunRequest {
  std::string source;
  TargetInfo target;
  bool inverted = false;
  bool optimise = false;  // -O
  std::string keys;       // names or numbers, comma-separated
  std::string keys_file;  // a key script: one a line, # comments
  bool until_keys = false;  // the scan after the last key ends the run, as a success
  std::string screen;  // PNG path
  std::string gif;     // the recording's path
  bool text = false;
  std::vector<Dump> dumps;
  uint64_t max_steps = 10'000'000;
  std::string link;    // the partner's source
  bool trace = false;
  bool stats = false;  // --stats: steps, T-states, system calls, bytes
  bool werror = false;  // a compiler warning fails the run before it starts
  std::optional<uint32_t> seed;  // R and the interrupt phase, so that a run repeats
};

// Reports a wrong command line on `err` and gives kExitUsage.
int usage_error(const std::string& why, std::ostream& err);

// Runs kiv on its arguments (without the program name).
int kiv_main(std::span<const std::string> args, std::ostream& out, std::ostream& err);

int run_build(const BuildRequest& request, std::ostream& out, std::ostream& err);
int run_program(const RunRequest& request, std::ostream& out, std::ostream& err);

}  // namespace kiv::tool
