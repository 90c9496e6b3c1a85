// One compiler program; KIV_TARGET binds it to its target profile at build time.
#include <iostream>
#include <string>
#include <vector>

#include "driver.h"
#include "profiles.h"
#include "stop_cleanup.h"

int main(int argc, char** argv) {
  kiv::files::install_stop_cleanup();  // before any thread starts
  std::vector<std::string> args(argv + 1, argv + argc);
  kiv::files::DiskFiles files;
  return kiv::run_compiler(kiv::profile_for(kiv::Target::KIV_TARGET), args, std::cout, std::cerr,
                           files);
}
