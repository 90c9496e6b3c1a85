// One source for gltext83 and gltext86: GLTEXT_MODEL (83 or 86) picks the
// calculator's lines when the program is built.
#include <iostream>
#include <string>
#include <vector>

#include "gltext.h"
#include "stop_cleanup.h"

#if GLTEXT_MODEL == 83
#define GLTEXT_TARGET kiv::pack::kGlTextTi83
#elif GLTEXT_MODEL == 86
#define GLTEXT_TARGET kiv::pack::kGlTextTi86
#else
#error "GLTEXT_MODEL must be 83 or 86"
#endif

int main(int argc, char** argv) {
  kiv::files::install_stop_cleanup();  // before any thread starts
  const std::vector<std::string> args(argv + 1, argv + argc);
  kiv::files::DiskFiles files;
  return kiv::pack::run_gltext(args, GLTEXT_TARGET, files, std::cout);
}
