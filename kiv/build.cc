// kiv build: source to the file link software sends to the calculator.
#include <filesystem>
#include <ostream>

#include "build_names.h"
#include "calc_file.h"
#include "calculator_size.h"
#include "cli.h"
#include "output_check.h"
#include "pipeline.h"
#include "sizes.h"
#include "stand_ins.h"

namespace kiv::tool {

int run_build(const BuildRequest& r, std::ostream& out, std::ostream& err) {
  const std::filesystem::path source(r.source);
  // The outputs are named after the source by its extension: any other
  // source could be its own output (game.asm).
  if (source.extension() != ".kiv" && r.output.empty()) {
    err << "kiv: error: the source " << r.source << " does not end in .kiv; name the "
        << "calculator file with -o to build it\n";
    return kExitUsage;
  }
  if (const std::string name = source.stem().string(); name.empty() || name == "." || name == "..") {
    err << "kiv: error: the source " << r.source << " names no file\n";
    return kExitUsage;
  }
  const std::string stem = source.stem().string();
  std::string why;
  const std::optional<BuildNames> names = build_names(r, why);
  if (!names) {
    err << "kiv: error: " << why << "\n";
    return kExitUsage;
  }
  const std::filesystem::path output = names->output;
  // The variable is named after the file it travels in, unless --name says.
  const std::string var_name =
      calc_variable_name(r.target, r.name.empty() ? names->variable : r.name, why);
  if (var_name.empty()) {
    err << r.source << ": error: " << why << "\n";
    return kExitFailed;
  }

  SourceJob job;
  job.source_path = r.source;
  job.target = r.target;
  job.inverted = r.inverted;
  job.optimise = r.optimise;
  job.werror = r.werror;
  job.description = r.description.value_or(stem);
  job.asm_path = names->asm_path;
  job.warnings = idle_options(r);
  if (!outputs_apart({{"-o", output.string()}, {"the .asm", job.asm_path}},
                     {{"the source", r.source}}, err))
    return kExitUsage;
  // A user's own kit comes first; then our include file where the target has
  // one. The TI-82 set-ups have none: --emulator gives their stand-ins.
  const bool ours = emu::has_calculator_include(r.target.emulator);
  if (r.emulator && !ours) {
    job.include_path = emu::include_path(r.target.emulator);
  } else {
    for (const std::string& d : r.include_dirs) job.include_path.emplace_back(d);
    job.include_path.push_back(source.has_parent_path() ? source.parent_path() : ".");
    if (ours) job.include_path.push_back(emu::calculator_include_dir());
  }

  if (!description_fits(job, err)) return kExitUsage;
  std::optional<Prepared> p = prepare(job, err);
  if (!p) return kExitFailed;
  const SizeVerdict size =
      judge_assembled(r.target, p->assembly.image.size(), p->assembly.intel_hex);
  if (!size.warning.empty()) err << r.source << ": warning: " << size.warning << "\n";
  if (!write_calc_file(r.target, output.string(), var_name, p->assembly.image, p->assembly.intel_hex,
                       why)) {
    err << "kiv: error: " << why << "\n";
    return kExitFailed;
  }
  if (r.emulator && !ours)
    err << output.string() << ": warning: built with the emulator's stand-in include files, it runs "
        << "only on the emulator; their addresses would crash a real calculator (the "
        << r.target.name << " shells' entry points are not established)\n";
  out << "wrote " << output.string() << " (" << var_name << ", " << p->assembly.image.size()
      << " bytes of program) and " << job.asm_path << "\n"
      << size.line << "\n";
  if (r.sizes) print_sizes(*p, out);
  return kExitOk;
}

}  // namespace kiv::tool
