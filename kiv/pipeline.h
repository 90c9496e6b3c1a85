// The steps kiv build and kiv run share: read the source, compile it,
// assemble it, and report every problem at the KIV line it comes from.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assembler.h"
#include "compile_step.h"
#include "source_map.h"
#include "targets.h"

namespace kiv::tool {

struct SourceJob {
  std::string source_path;           // as the user typed it
  TargetInfo target;
  bool inverted = false;
  bool optimise = false;  // -O
  std::string description;
  std::vector<std::filesystem::path> include_path;
  // Where the .asm is written (build), or empty: it then lives in memory only.
  std::string asm_path;
  bool werror = false;  // a warning fails the job as an error does
  // kiv's own warnings about the command line, shown after the compiler's.
  std::vector<std::string> warnings;
};

struct Prepared {
  std::string source;   // the KIV text
  Compiled compiled;
  std::unique_ptr<SourceMap> map;
  as::Assembly assembly;
};

// Whether the job's description fits the program's header; reports on `err`
// when it does not. Checked before anything is written.
bool description_fits(const SourceJob& job, std::ostream& err);

// Reports on `err`: first every diagnostic of the compiler ("game.kiv:12:
// warning: ..."), then what the assembler found that the compiler had not
// named. Nothing when a step failed.
std::optional<Prepared> prepare(const SourceJob& job, std::ostream& err);

// The KIV line an assembled address belongs to, 0 for none.
int kiv_line_at(const Prepared& p, uint16_t address);

}  // namespace kiv::tool
